#pragma once
// The automation driver: plays a script of one command a line against a launched game, through
// the same pointer path a finger takes. Blank lines and lines starting with '#' are skipped. A
// failing command stops the script with "line N: reason". Commands are documented in
// docs/automation.md; games add their own with Register (a command that runs no frame) or
// RegisterTask (one that runs frames: a coroutine, see DriverTask.h; a game command usually
// resolves an object and awaits Tap).
//
// Frames are asked for, not run: a command awaits NextFrame() and the driver's caller runs the
// frame. Run and Execute run every frame at once; Begin and Step hand the loop to a caller that
// must give control back between frames (the web page: one frame per browser frame).
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/DriverTask.h"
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
    // A command returns "" when it passed, else the reason it failed. A plain command runs no
    // frame; a task command may (its arguments are its own copy: it outlives the call).
    using Command = std::function<std::string(Driver&, const Args&)>;
    using TaskCommand = std::function<DriverTask(Driver&, Args)>;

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
    // Runs one line with every frame it asks for; returns "" or the failure reason. Sets
    // quitRequested for "quit". Content errors come out as ContentError.
    std::string Execute(const std::string& line);
    bool quitRequested() const { return quit_; }

    // A script run by a caller that owns the loop. Begin takes the script (`in` must outlive the
    // run); each Step runs at most one frame: the frame the waiting command asked for, then the
    // lines that follow up to the next command that asks for one (whose steps before its first
    // frame run now). Step returns false once the script has ended (passed, failed, or quit);
    // result() is then Run's exit code. Failures are reported as Run reports them.
    void Begin(std::istream& in, std::string name);
    bool Step();
    int result() const { return result_; }
    bool running() const { return in_ != nullptr; }

    // Adds or replaces a command (games add theirs before the script runs).
    static void Register(const std::string& name, Command command);
    static void RegisterTask(const std::string& name, TaskCommand command);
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
    // Awaited by a task: the caller runs one frame, then the task goes on.
    struct FrameAwaiter {
        Driver& driver;
        bool await_ready() const noexcept { return false; }
        void await_suspend(coro::coroutine_handle<> task) noexcept { driver.frameWaiter_ = task; }
        void await_resume() const noexcept {}
    };
    FrameAwaiter NextFrame() { return FrameAwaiter{*this}; }

    // A press and a release on the object, a frame each. "" when it passed; a reason when the
    // object cannot be tapped, or, with mustLand, when the input lock swallowed the tap.
    DriverTask TapTask(std::string path, bool mustLand);
    DriverTask TapAtTask(Vec2 screenPoint, bool mustLand, std::string what);
    // Runs frames for `seconds` of game time (at least one frame). An interruption (Interrupt.h)
    // cuts it short.
    DriverTask WaitTask(double seconds);
    // Runs frames until `done` holds or `maxSeconds` of game time have passed: "" when it held,
    // "timed out" when the time ran out or an interruption came (callers give the reason).
    DriverTask WaitUntilTask(double maxSeconds, std::function<bool()> done);
    // Presses / releases at a screen point and runs one frame: "" when the event landed,
    // "swallowed" when the input lock swallowed it.
    DriverTask PointerDownTask(Vec2 p);
    DriverTask PointerUpTask(Vec2 p);

    // The same with every frame run at once, for callers in the middle of no script (tests and
    // tools that own the loop). A script's commands await the task forms, so that a stepped run
    // hands control back between frames.
    std::string Tap(const std::string& path, bool mustLand) { return RunToEnd(TapTask(path, mustLand)); }
    void Wait(double seconds) { RunToEnd(WaitTask(seconds)); }
    bool WaitUntil(double maxSeconds, std::function<bool()> done) {
        return RunToEnd(WaitUntilTask(maxSeconds, std::move(done))).empty();
    }
    bool PointerDown(Vec2 p) { return RunToEnd(PointerDownTask(p)).empty(); }
    bool PointerUp(Vec2 p) { return RunToEnd(PointerUpTask(p)).empty(); }
    // Starts the task and runs its frames until it ends; its result.
    std::string RunToEnd(DriverTask task);

    // Log lines not yet matched by expect-log / not yet printed by log (absolute indices).
    size_t logCursor() const { return logCursor_; }

private:
    // The task for one line (a finished one for lines that run nothing, or fail at once).
    DriverTask Prepare(const std::string& line);
    // Runs the frame the waiting task asked for, then resumes it.
    void ResumeAfterFrame();
    // Ends a stepped run: reports a failure (code != kPassed) as Run does.
    void End(int code, const std::string& failure);
    // Reports an interruption at `line`, sends the quit notice; returns the exit code.
    int Interrupted(int line, const std::string& name);
    void EndInterrupted(int line);
    // After a line has run (`failure` its reason, "" when it passed): ends the script when it was
    // interrupted, the line failed or it asked to quit; true then.
    bool EndsTheScript(const std::string& failure);

    App& app_;
    size_t logCursor_ = 0;
    size_t printCursor_ = 0;
    bool quit_ = false;
    coro::coroutine_handle<> frameWaiter_;  // the task waiting for the next frame
    // A stepped run (Begin / Step).
    std::istream* in_ = nullptr;
    std::string name_;
    int line_ = 0;
    std::unique_ptr<DriverTask> waiting_;  // the line's task, waiting for a frame
    int result_ = kPassed;
};

}  // namespace eng
