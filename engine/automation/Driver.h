#pragma once
// The automation driver: plays a script of one command a line against a launched game, through
// the same pointer path a finger takes. Blank lines and lines starting with '#' are skipped. A
// failing command stops the script with "line N: reason". Commands are documented in
// docs/automation.md; games add their own with Register (a game command usually resolves an
// object and calls Tap).
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class App;
class Engine;
class GameObject;

class Driver {
public:
    struct Args {
        std::vector<std::string> words;  // the words after the command
        std::string rest;                // everything after the command, as written (trimmed)
    };
    // A command returns "" when it passed, else the reason it failed.
    using Command = std::function<std::string(Driver&, const Args&)>;

    // Exit codes of Run and RunFile.
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUnreadable = 2;
    static constexpr int kContentError = 3;
    // SIGINT or SIGTERM (Interrupt.h) stops the script between frames: it reports
    // "line N: interrupted by SIGTERM", sends the quit notice (the game saves) and returns
    // Interrupt::ExitCode.

    // The app must be launched (App::LaunchStarted).
    explicit Driver(App& app);

    // A file that cannot be read (a folder, a missing file) is kUnreadable, with the reason.
    int RunFile(const std::string& file);
    int Run(std::istream& in, const std::string& name);
    // Runs one line; returns "" or the failure reason. Sets quitRequested for "quit". Content
    // errors come out as ContentError.
    std::string Execute(const std::string& line);
    bool quitRequested() const { return quit_; }

    // Adds or replaces a command (games add theirs before the script runs).
    static void Register(const std::string& name, Command command);
    static std::vector<std::string> CommandNames();
    // The driver's own commands (those of docs/automation.md), without the game's.
    static std::vector<std::string> BuiltinCommandNames();
    // What holds the input lock, in words (the game supplies it).
    static void SetLockDescriber(std::function<std::string()> describer);
    static std::string DescribeLock();

    App& app() { return app_; }
    Engine& engine();
    // Writes a line of the script's output (standard output).
    void Print(const std::string& text);
    // The object named by a path (see Engine::FindByPath), or nullptr and the reason in `error`
    // (no such object, or several).
    GameObject* Resolve(const std::string& path, std::string& error);
    // Where a tap on the object lands: the centre of its collider (even a disabled one), else of
    // its rectangle or sprite, in screen pixels. False with a reason when it has none or the
    // point is off the screen.
    bool TapPoint(GameObject* go, Vec2& out, std::string& error);
    // A press and a release on the object, a frame each. "" when it passed; a reason when the
    // object cannot be tapped, or, with mustLand, when the input lock swallowed the tap.
    std::string Tap(const std::string& path, bool mustLand);
    std::string TapAt(Vec2 screenPoint, bool mustLand, const std::string& what);
    // Runs frames for `seconds` of game time (at least one frame). An interruption (Interrupt.h)
    // cuts it short.
    void Wait(double seconds);
    // Runs frames until `done` holds or `maxSeconds` of game time have passed; false on timeout
    // or an interruption.
    bool WaitUntil(double maxSeconds, const std::function<bool()>& done);
    // Presses / releases at a screen point and runs one frame. False when the input lock
    // swallowed the event.
    bool PointerDown(Vec2 p);
    bool PointerUp(Vec2 p);

    // Log lines not yet matched by expect-log / not yet printed by log (absolute indices).
    size_t logCursor() const { return logCursor_; }

private:
    int Interrupted(int line, const std::string& name);

    App& app_;
    size_t logCursor_ = 0;
    size_t printCursor_ = 0;
    bool quit_ = false;
};

}  // namespace eng
