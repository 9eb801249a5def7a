#pragma once
// The automation driver: plays a script of one command a line against a launched game, through
// the same pointer path a finger takes. A failing command stops the script with "line N: reason".
// Commands are documented in docs/automation.md; games add their own with Register.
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
        std::string rest;                // everything after the command, as written
    };
    // A command returns "" when it passed, else the reason it failed.
    using Command = std::function<std::string(Driver&, const Args&)>;

    explicit Driver(App& app);

    int RunFile(const std::string& file);
    // Runs the script; returns the exit code (0 passed, 1 a command failed).
    int Run(std::istream& in, const std::string& name);
    // Runs one line (no comments); returns "" or the failure reason. Sets `quit` for "quit".
    std::string Execute(const std::string& line);
    bool quitRequested() const { return quit_; }

    static void Register(const std::string& name, Command command);
    // What holds the input lock, in words (the game supplies it).
    static void SetLockDescriber(std::function<std::string()> describer);
    static std::string DescribeLock();

    App& app() { return app_; }
    Engine& engine();
    void Print(const std::string& text);
    // The object named by a path or unique name, or "" + reason in `error`.
    GameObject* Resolve(const std::string& path, std::string& error);
    // Where a tap on the object lands: the centre of its collider or rectangle, screen pixels.
    bool TapPoint(GameObject* go, Vec2& out, std::string& error);
    // Runs frames for `seconds` of game time (at least one frame when seconds > 0).
    void Wait(double seconds);
    // Presses / releases at a screen point and runs one frame. Returns false when the input gate
    // swallowed the event.
    bool PointerDown(Vec2 p);
    bool PointerUp(Vec2 p);

private:
    App& app_;
    size_t logCursor_ = 0;
    bool quit_ = false;
};

}  // namespace eng
