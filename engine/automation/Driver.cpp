/*
 * Plays text scripts of commands against the game and turns the outcome into a result code.
 * Prepare splits a line, finds its command in a process-wide table and returns a coroutine task,
 * whose result is "" for a pass or else the reason it failed. A task that needs game time suspends
 * on NextFrame; ResumeAfterFrame runs one engine frame and then wakes it. Begin followed by Step
 * until it returns false plays a script a frame at a time; Run and RunFile loop over the same
 * steps, and Execute takes a single line to its end.
 */
#include "engine/automation/Driver.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/content/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/Log.h"
#include "engine/platform/OutputPath.h"
#include "engine/platform/PrintableText.h"
#include "engine/render/RenderSystem.h"
#include "engine/save/SaveStore.h"

namespace eng {

namespace {

// Coordinates of tap-at are in the reference resolution, whatever the screen's size.
constexpr double kReferenceWidth = 1080.0;
constexpr double kReferenceHeight = 1920.0;
// The longest wait a line may ask for. Headless a day of game time already takes hours; a
// longer one is a slip ("1e308") that would otherwise run practically for ever.
constexpr double kLongestWaitSeconds = 86400.0;
// The same day as a frame count, at 60 frames a second: 86400 * 60 = 5184000.
constexpr double kLongestWaitFrames = kLongestWaitSeconds * 60.0;
// How much of a failure's reason is shown per line: a 50 MB line or binary bytes in a script
// show as one readable line.
constexpr size_t kShownReasonChars = 200;

// The bare table, made on first use. Code outside the registration goes through Builtins(), which
// makes sure the built-in commands are in it first.
std::map<std::string, Driver::TaskCommand>& Commands() {
    static std::map<std::string, Driver::TaskCommand> commands;
    return commands;
}

// A task that has ended with `result` before it started: a line that runs nothing.
DriverTask Finished(std::string result) {
    // The co_return makes this a coroutine, so a result that is already known can be handed back
    // as a task like any other; it never asks for a frame.
    co_return result;
}

// Wraps a command that runs no frames as a task. The coroutine reads `command` through the closure
// kept in the table, so the entry has to stay in place until the task has ended.
Driver::TaskCommand AsTask(Driver::Command command) {
    return
        [command = std::move(command)](Driver& d, Driver::Args a) -> DriverTask { co_return command(d, a); };
}
// One describer for the whole process, shared by all drivers and empty until SetLockDescriber is
// called.
std::function<std::string()>& LockDescriber() {
    static std::function<std::string()> d;
    return d;
}

// Cuts blanks and line ends from both sides; the \r matters for scripts with Windows line ends, as
// getline leaves it on the line. "  tap A \r" gives a = 2, b = 6 and so the 5 characters "tap A".
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Accepts a word only when the whole of it is a finite number. stod stops at the first character
// it cannot use, so "5s" gives used = 1 against a size of 2 and is refused; it also reads "inf"
// and "nan", which isfinite turns away. `out` may have been written even when this returns false.
bool ParseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// "PATH MAX": the path may hold spaces ("Main Camera"); the number is the last word.
bool SplitLastNumber(const Driver::Args& a, std::string& head, double& number) {
    // For "Main Camera 2.5" the last word parses as 2.5 and the last blank, at index 11, ends the
    // head "Main Camera". Negative numbers are refused here, so callers need not check for them.
    if (a.words.size() < 2 || !ParseNumber(a.words.back(), number) || number < 0) return false;
    head = Trim(a.rest.substr(0, a.rest.find_last_of(" \t")));
    return !head.empty();
}

// "" when `seconds` is a wait a script may ask for, else why not.
std::string TooLong(const char* command, double seconds) {
    // Exactly a day is still allowed.
    if (seconds <= kLongestWaitSeconds) return "";
    // A stream prints 1e308 in its short form; std::to_string would write out over 300 digits.
    std::ostringstream o;
    o << command << ": " << seconds << " s is longer than the longest wait, a day (" << kLongestWaitSeconds
      << " s)";
    return o.str();
}

// A failure's reason as printed: each of its lines made printable and cut.
std::string Shown(const std::string& reason) {
    std::string out;
    // The <= lets an empty reason go through once and keeps an empty last line: "a\n" has size 2,
    // so the second pass starts at a = 2 and adds the line break with nothing after it.
    for (size_t a = 0; a <= reason.size();) {
        size_t b = reason.find('\n', a);
        if (b == std::string::npos) b = reason.size();
        if (a > 0) out += '\n';
        out += PrintableText(std::string_view(reason).substr(a, b - a), kShownReasonChars);
        a = b + 1;
    }
    return out;
}

// Asks the describer at the moment of the call, so after an awaited frame it tells of the lock as
// that frame left it. With a describer that answers "fade" the text ends in "(no active
// EventSystem; fade)".
std::string LockReason() {
    std::string why = Driver::DescribeLock();
    return "input is locked (no active EventSystem" + (why.empty() ? std::string() : "; " + why) + ")";
}

std::string SceneListText(Engine& e) {
    std::string list;
    for (auto& s : e.sceneList()) list += (list.empty() ? "" : ", ") + s;
    return list;
}

// Prints 2.5 as "2.5", where std::to_string would give "2.500000".
std::string FormatSeconds(double s) {
    std::ostringstream o;
    o << s;
    return o.str();
}

// "X Y" in reference pixels, as a screen point; "" or the reason it is not one.
std::string ReferencePoint(Driver& d, const char* command, const Driver::Args& a, Vec2& out) {
    double x, y;
    if (a.words.size() != 2 || !ParseNumber(a.words[0], x) || !ParseNumber(a.words[1], y))
        return std::string("usage: ") + command +
               " X Y (reference pixels of a 1080x1920 screen, origin top-left)";
    if (x < 0 || y < 0 || x > kReferenceWidth || y > kReferenceHeight)
        return std::string(command) + " " + a.rest + " is off the 1080x1920 reference screen";
    // Each axis is scaled on its own: on a 540x960 screen "540 480" becomes (270, 240). On a
    // screen of another shape the point keeps its share of the width and of the height, not its
    // distance in pixels.
    Vec2 screen = d.engine().render().screenSize();
    out = {static_cast<float>(x * screen.x / kReferenceWidth),
           static_cast<float>(y * screen.y / kReferenceHeight)};
    return "";
}

// The commands that run frames (tasks); the plain ones follow in RegisterBuiltins.
void RegisterBuiltinTasks() {
    auto& c = Commands();
    // The task commands take their Args by value, as a coroutine keeps its own copy of such
    // parameters. A reference would point at Prepare's local, which is gone by the time the task
    // resumes.
    c["tap"] = [](Driver& d, Driver::Args a) -> DriverTask {
        if (a.rest.empty()) co_return "usage: tap PATH";
        co_return co_await d.TapTask(a.rest, true);
    };
    c["tap-any"] = [](Driver& d, Driver::Args a) -> DriverTask {
        if (a.rest.empty()) co_return "usage: tap-any PATH";
        co_return co_await d.TapTask(a.rest, false);
    };
    // Builds both commands from one body. Unlike `tap`, they do not check that the object is
    // active, and they send only one half of the gesture, so a script can hold the finger down
    // over other lines.
    auto pressOrRelease = [](bool press) {
        return [press](Driver& d, Driver::Args a) -> DriverTask {
            const char* name = press ? "press" : "release";
            if (a.rest.empty()) co_return std::string("usage: ") + name + " PATH";
            std::string err;
            GameObject* go = d.Resolve(a.rest, err);
            if (!go) co_return err;
            Vec2 p;
            if (!d.TapPoint(go, p, err)) co_return err;
            std::string path = go->Path();  // the frame may destroy the object
            std::string swallowed;
            if (press)
                swallowed = co_await d.PointerDownTask(p);
            else
                swallowed = co_await d.PointerUpTask(p);
            if (!swallowed.empty())
                co_return std::string(name) + " on '" + path + "' was swallowed: " + LockReason();
            co_return "";
        };
    };
    c["press"] = pressOrRelease(true);
    c["release"] = pressOrRelease(false);
    c["tap-at"] = [](Driver& d, Driver::Args a) -> DriverTask {
        Vec2 p;
        if (auto err = ReferencePoint(d, "tap-at", a, p); !err.empty()) co_return err;
        co_return co_await d.TapAtTask(p, true, "tap at " + a.words[0] + " " + a.words[1]);
    };
    // Raw finger events, as a recorder writes them: a swallowed one is not a failure.
    auto rawAt = [](bool press) {
        return [press](Driver& d, Driver::Args a) -> DriverTask {
            Vec2 p;
            if (auto err = ReferencePoint(d, press ? "press-at" : "release-at", a, p); !err.empty())
                co_return err;
            if (press)
                co_await d.PointerDownTask(p);
            else
                co_await d.PointerUpTask(p);
            co_return "";
        };
    };
    c["press-at"] = rawAt(true);
    c["release-at"] = rawAt(false);
    c["wait"] = [](Driver& d, Driver::Args a) -> DriverTask {
        double s;
        if (a.words.size() != 1 || !ParseNumber(a.words[0], s) || s < 0) co_return "usage: wait SECONDS";
        if (auto err = TooLong("wait", s); !err.empty()) co_return err;
        co_return co_await d.WaitTask(s);
    };
    // `frames 0` passes without running a frame, while `wait 0` runs one.
    c["frames"] = [](Driver& d, Driver::Args a) -> DriverTask {
        double n;
        if (a.words.size() != 1 || !ParseNumber(a.words[0], n) || n < 0 || n != std::floor(n))
            co_return "usage: frames N (a whole number)";
        // Checked before the casts below: a double too large for long long has no defined
        // conversion.
        if (n > kLongestWaitFrames)
            co_return "frames: " + a.words[0] + " frames are longer than the longest wait, a day (" +
                std::to_string(static_cast<long long>(kLongestWaitFrames)) + " frames)";
        // An interrupt ends the loop early with a pass; EndsTheScript then reports the interrupt
        // instead.
        for (long long i = 0; i < static_cast<long long>(n) && !Interrupt::Pending(); ++i)
            co_await d.NextFrame();
        co_return "";
    };
    c["load-scene"] = [](Driver& d, Driver::Args a) -> DriverTask {
        if (a.rest.empty()) co_return "usage: load-scene NAME";
        // An unknown name is refused before anything is asked of the engine, and the message lists
        // the names that would work.
        if (!d.engine().HasScene(a.rest))
            co_return "no scene '" + a.rest + "' in the scene list (" + SceneListText(d.engine()) + ")";
        d.engine().LoadScene(a.rest);
        co_await d.NextFrame();
        co_return "";
    };
    c["wait-input-free"] = [](Driver& d, Driver::Args a) -> DriverTask {
        double max;
        if (a.words.size() != 1 || !ParseNumber(a.words[0], max) || max < 0)
            co_return "usage: wait-input-free MAX";
        if (auto err = TooLong("wait-input-free", max); !err.empty()) co_return err;
        // The driver is captured by reference and asked for its engine at each test, so the
        // condition keeps no engine pointer of its own over the frames it waits through.
        std::function<bool()> free = [&d] { return d.engine().input().DispatcherActive(); };
        if (!(co_await d.WaitUntilTask(max, free)).empty())
            co_return "timed out after " + a.words[0] + " s waiting for input to be free: " + LockReason();
        co_return "";
    };
    c["wait-scene"] = [](Driver& d, Driver::Args a) -> DriverTask {
        std::string name;
        double max;
        if (!SplitLastNumber(a, name, max)) co_return "usage: wait-scene NAME MAX";
        if (auto err = TooLong("wait-scene", max); !err.empty()) co_return err;
        // `name` is copied into the condition, which WaitUntilTask then holds for as long as it
        // waits.
        std::function<bool()> current = [&d, name] { return d.engine().currentScene()->name() == name; };
        if (!(co_await d.WaitUntilTask(max, current)).empty())
            co_return "timed out after " + FormatSeconds(max) + " s waiting for scene '" + name +
                "' (the current scene is '" + d.engine().currentScene()->name() + "')";
        co_return "";
    };
    auto waitObject = [](bool wantExists) {
        // `wantExists` is read again after the wait, through the closure stored in the command
        // table. Replacing the entry while its task is suspended would destroy that closure.
        return [wantExists](Driver& d, Driver::Args a) -> DriverTask {
            std::string path;
            double max;
            if (!SplitLastNumber(a, path, max))
                co_return wantExists ? "usage: wait-exists PATH MAX" : "usage: wait-absent PATH MAX";
            if (auto err = TooLong(wantExists ? "wait-exists" : "wait-absent", max); !err.empty())
                co_return err;
            // Only existence counts here, not whether the object is active. A path that fits
            // several objects counts as existing, and wait-absent holds only once the lookup finds
            // none.
            std::function<bool()> holds = [&d, path, wantExists] {
                return (d.engine().FindByPath(path) != nullptr) == wantExists;
            };
            if (!(co_await d.WaitUntilTask(max, holds)).empty())
                co_return "timed out after " + FormatSeconds(max) + " s waiting for '" + path + "' to " +
                    (wantExists ? "exist" : "be gone");
            co_return "";
        };
    };
    c["wait-exists"] = waitObject(true);
    c["wait-absent"] = waitObject(false);
    // As App::Relaunch, with the launch's first frame asked for like any other.
    c["restart"] = [](Driver& d, Driver::Args) -> DriverTask {
        Log::Info("Relaunch");
        d.app().Launch();
        co_await d.NextFrame();
        co_return "";
    };
}

void RegisterBuiltins() {
    RegisterBuiltinTasks();
    auto& c = Commands();
    // The commands registered through this run no frames, so lines using them follow one another
    // within the same step.
    auto plain = [&c](const char* name, Driver::Command command) { c[name] = AsTask(std::move(command)); };
    plain("expect-scene", [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.rest.empty()) return "usage: expect-scene NAME";
        const std::string& cur = d.engine().currentScene()->name();
        return cur == a.rest ? "" : "expected scene '" + a.rest + "', the current scene is '" + cur + "'";
    });
    // The bodies of `log`, `expect-log` and `quit` do nothing, but the names must be in the table:
    // Prepare refuses a command it cannot find before it comes to handling these three itself.
    plain("log", [](Driver& d, const Driver::Args&) -> std::string { return ""; });  // in Prepare (cursor)
    plain("expect-log", [](Driver& d, const Driver::Args&) -> std::string { return ""; });  // in Prepare
    plain("expect-exists", [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.rest.empty()) return "usage: expect-exists PATH";
        // Passes when the path fits several objects, since one is enough to exist. expect-active
        // goes through Resolve, which refuses such a path, because the state of one of them would
        // not speak for the others.
        return d.engine().FindByPath(a.rest) ? "" : "no object '" + a.rest + "'";
    });
    plain("expect-absent", [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.rest.empty()) return "usage: expect-absent PATH";
        GameObject* go = d.engine().FindByPath(a.rest);
        return go ? "expected no object '" + a.rest + "', found '" + go->Path() + "'" : "";
    });
    auto activity = [](bool wantActive) {
        return [wantActive](Driver& d, const Driver::Args& a) -> std::string {
            if (a.rest.empty())
                return wantActive ? "usage: expect-active PATH" : "usage: expect-inactive PATH";
            std::string err;
            GameObject* go = d.Resolve(a.rest, err);
            if (!go) return err;
            if (go->activeInHierarchy() == wantActive) return "";
            return "object '" + go->Path() + "' is " + (wantActive ? "not active" : "active");
        };
    };
    plain("expect-active", activity(true));
    plain("expect-inactive", activity(false));
    plain("objects", [](Driver& d, const Driver::Args&) -> std::string {
        d.engine().ForEachObject(
            [&](GameObject* g) { d.Print(g->Path() + (g->activeInHierarchy() ? "" : "  (inactive)")); });
        return "";
    });
    plain("save-get", [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.words.size() != 1) return "usage: save-get KEY";
        auto v = d.engine().save().LoadJson(a.words[0]);
        // A missing key is printed as such and is not a failure; expect-save is the command that
        // checks.
        d.Print(a.words[0] + " = " + (v ? v->dump() : std::string("(missing)")));
        return "";
    });
    plain("save-set", [](Driver& d, const Driver::Args& a) -> std::string {
        // The key ends at the first blank and everything after it is the value, so the JSON may
        // hold blanks itself: `save-set coins {"n": 5}` gives the key "coins" and the value {"n":
        // 5}. The arguments come trimmed, so a blank found here has text after it.
        auto sp = a.rest.find_first_of(" \t");
        if (sp == std::string::npos) return "usage: save-set KEY JSON";
        std::string key = a.rest.substr(0, sp);
        std::string text = Trim(a.rest.substr(sp));
        // Parsed as the store reads its values back: a value nested deeper than it keeps is
        // refused here (writing it out would recurse once per level).
        std::string why;
        std::optional<nlohmann::json> v = SaveStore::ParseValue(text, why);
        if (!v) return "save-set: the value " + why;
        return d.engine().save().SaveJson(key, *v)
                   ? ""
                   : "save-set: the save store refused the value (see the log)";
    });
    plain("expect-save", [](Driver& d, const Driver::Args& a) -> std::string {
        auto sp = a.rest.find_first_of(" \t");
        if (sp == std::string::npos) return "usage: expect-save KEY JSON";
        std::string key = a.rest.substr(0, sp);
        std::string text = Trim(a.rest.substr(sp));
        std::string why;
        std::optional<nlohmann::json> want = SaveStore::ParseValue(text, why);
        if (!want) return "expect-save: the value " + why;
        auto v = d.engine().save().LoadJson(key);
        if (!v) return "expected " + key + " = " + want->dump() + ", it is not saved";
        // Both sides are parsed values, so the spacing of the JSON in the script makes no
        // difference.
        return *v == *want ? "" : "expected " + key + " = " + want->dump() + ", it is " + v->dump();
    });
    plain("save-delete", [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.words.size() != 1) return "usage: save-delete KEY";
        return d.engine().save().Delete(a.words[0]) ? "" : "save-delete: the save store failed (see the log)";
    });
    plain("pause", [](Driver& d, const Driver::Args&) -> std::string {
        // The notice goes out at once, and no frame runs before the next line.
        d.engine().NotifyPause(true);
        return "";
    });
    plain("resume", [](Driver& d, const Driver::Args&) -> std::string {
        d.engine().NotifyPause(false);
        return "";
    });
    plain("screenshot", [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.rest.empty()) return "usage: screenshot FILE";
        std::string why;
        std::optional<std::filesystem::path> f =
            OutputPath::Resolve(a.rest, d.engine().config().dataDir, why);
        if (!f) return "screenshot: " + why;
        return d.engine().render().Screenshot(f->string())
                   ? ""
                   : "screenshot: could not write " + f->string() + " (see the log)";
    });
    // Where a tap would land, for a tool that taps by itself (the web tests' real touches).
    plain("tap-point", [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.rest.empty()) return "usage: tap-point PATH";
        std::string err;
        GameObject* go = d.Resolve(a.rest, err);
        if (!go) return err;
        Vec2 p;
        if (!d.TapPoint(go, p, err)) return err;
        char xy[64];
        // These are pixels of the actual screen, not the reference pixels tap-at takes: the middle
        // of a 540 pixel wide screen prints as 270.0, where tap-at wants 540.
        std::snprintf(xy, sizeof xy, "%.1f %.1f", p.x, p.y);
        d.Print("tap-point " + go->Path() + " " + xy);
        return "";
    });
    plain("echo", [](Driver& d, const Driver::Args& a) -> std::string {
        d.Print(a.rest);
        return "";
    });
    plain("quit", [](Driver& d, const Driver::Args&) -> std::string { return ""; });  // in Prepare
}

// The names as they stood right after the built-ins were registered; commands added later are not
// in it.
std::vector<std::string>& BuiltinNames() {
    static std::vector<std::string> names;
    return names;
}

// Registers the built-ins on the first call, with the empty name list as the sign that this is
// still to be done. The registration itself must use Commands(): calling this function from there
// would find the list still empty and recurse without end.
std::map<std::string, Driver::TaskCommand>& Builtins() {
    if (BuiltinNames().empty()) {
        RegisterBuiltins();
        for (auto& [n, c] : Commands()) BuiltinNames().push_back(n);
    }
    return Commands();
}

}  // namespace

Driver::Driver(App& app) : app_(app) {
    Builtins();
    // The launch's own lines count as "since the last expectation" for the first expect-log.
    logCursor_ = Log::CaptureBase();
    // Two cursors into the captured log, moved apart from each other: `log` advances this one and
    // expect-log the other, so printing lines does not use them up for a later expectation.
    printCursor_ = logCursor_;
}

Engine& Driver::engine() {
    return app_.engine();
}

// A name already in the table is replaced, built-ins included. Going through Builtins() puts the
// built-ins in first, so they cannot later overwrite what is registered here.
void Driver::Register(const std::string& name, Command command) {
    Builtins()[name] = AsTask(std::move(command));
}

// As Register, for a command that may run frames. An empty function here makes Prepare answer that
// the command is unknown.
void Driver::RegisterTask(const std::string& name, TaskCommand command) {
    Builtins()[name] = std::move(command);
}

std::vector<std::string> Driver::CommandNames() {
    std::vector<std::string> names;
    for (auto& [n, c] : Builtins()) names.push_back(n);
    return names;
}

std::vector<std::string> Driver::BuiltinCommandNames() {
    // Called for its effect: it fills the name list if nothing has done so yet.
    Builtins();
    return BuiltinNames();
}

void Driver::SetLockDescriber(std::function<std::string()> describer) {
    LockDescriber() = std::move(describer);
}
std::string Driver::DescribeLock() {
    return LockDescriber() ? LockDescriber()() : "";
}

void Driver::Print(const std::string& text) {
    // Written by length, so a zero byte or a percent sign in the text comes out as it is. The
    // flush lets a tool reading through a pipe see the line before the game goes on.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Returns the one object the path names, or nullptr with `error` set. An ambiguous path is an
// error although an object was found, as a command would otherwise act on whichever comes first.
GameObject* Driver::Resolve(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no object named";
        return nullptr;
    }
    bool ambiguous = false;
    GameObject* go = engine().FindByPath(path, &ambiguous);
    if (!go) {
        error = "no object '" + path + "'";
        return nullptr;
    }
    if (ambiguous) {
        error =
            "'" + path + "' names several objects (the first is '" + go->Path() + "'); give a longer path";
        return nullptr;
    }
    return go;
}

// Finds the centre of the object's screen rectangle. Only that point has to be on the screen: an
// object that is partly visible with its centre outside is refused. `go` must not be null, and its
// being active is left to the caller.
bool Driver::TapPoint(GameObject* go, Vec2& out, std::string& error) {
    Rect r;
    if (!engine().render().ScreenRectOf(go, r)) {
        error = "object '" + go->Path() + "' has no collider, rectangle or sprite to tap";
        return false;
    }
    out = r.Center();
    Vec2 screen = engine().render().screenSize();
    // Written as a negated "inside" test so that a NaN coordinate is refused too: its comparisons
    // are all false.
    if (!(out.x >= 0 && out.y >= 0 && out.x <= screen.x && out.y <= screen.y)) {
        char where[64];
        std::snprintf(where, sizeof where, "(%.0f, %.0f)", out.x, out.y);
        error = "object '" + go->Path() + "' is off the screen: its centre is at " + where;
        return false;
    }
    return true;
}

DriverTask Driver::TapTask(std::string path, bool mustLand) {
    std::string err;
    GameObject* go = Resolve(path, err);
    if (!go) co_return err;
    if (!go->activeInHierarchy())
        co_return "object '" + go->Path() + "' is not active: nothing of it is on the screen to tap";
    Vec2 p;
    if (!TapPoint(go, p, err)) co_return err;
    // The description is built here, before the first frame runs, so `go` is not touched after the
    // frames that may destroy it.
    co_return co_await TapAtTask(p, mustLand, "tap on '" + go->Path() + "'");
}

// Sends the press and the release in a frame each, so a tap takes two frames. With `mustLand` the
// tap fails when either half was swallowed; without it the result is "" whatever happened.
DriverTask Driver::TapAtTask(Vec2 p, bool mustLand, std::string what) {
    bool down = (co_await PointerDownTask(p)).empty();
    bool up = (co_await PointerUpTask(p)).empty();  // the finger lifts whatever happened to the press
    if (mustLand && !(down && up)) co_return what + " was swallowed: " + LockReason();
    co_return "";
}

DriverTask Driver::WaitTask(double seconds) {
    // The small slack absorbs rounding in the summed game time. Ten steps of 0.1 s add up to
    // 0.9999999999999999, so a wait of 1 s from time 0 would otherwise run an eleventh frame.
    double end = engine().time().time + seconds - 1e-9;
    // The loop tests after the frame, so even a wait of 0 seconds runs one.
    do {
        co_await NextFrame();
    } while (engine().time().time < end && !Interrupt::Pending());
    co_return "";
}

DriverTask Driver::WaitUntilTask(double maxSeconds, std::function<bool()> done) {
    double end = engine().time().time + maxSeconds;
    // The condition is tested before the deadline: one that already holds takes no frame, one that
    // comes true on the last frame still counts, and a maximum of 0 means a single test. An
    // interrupt also gives "timed out", which EndsTheScript replaces with its own message.
    while (!done()) {
        if (engine().time().time >= end - 1e-9 || Interrupt::Pending()) co_return "timed out";
        co_await NextFrame();
    }
    co_return "";
}

DriverTask Driver::PointerDownTask(Vec2 p) {
    // Pushed before the frame is asked for, so that frame is the one to handle it, and the report
    // read afterwards is that frame's. Running another frame in between would lose the answer.
    engine().input().Push({PointerPhase::Down, p, 0});
    co_await NextFrame();
    co_return engine().input().lastReport().dropped == 0 ? "" : "swallowed";
}

DriverTask Driver::PointerUpTask(Vec2 p) {
    engine().input().Push({PointerPhase::Up, p, 0});
    co_await NextFrame();
    co_return engine().input().lastReport().dropped == 0 ? "" : "swallowed";
}

// Not a coroutine itself: what it does for `log`, `expect-log` and `quit` happens during this
// call, before the returned task is started. A # marks a comment only at the start of the line;
// further on it belongs to the arguments.
DriverTask Driver::Prepare(const std::string& rawLine) {
    std::string line = Trim(rawLine);
    if (line.empty() || line[0] == '#') return Finished("");
    auto sp = line.find_first_of(" \t");
    std::string cmd = line.substr(0, sp);
    Args args;
    // The arguments are kept in two forms: `rest` as written, for paths and JSON with blanks in
    // them, and `words` split at white space, for numbers and keys.
    args.rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    std::istringstream ws(args.rest);
    for (std::string w; ws >> w;) args.words.push_back(w);

    auto it = Builtins().find(cmd);
    if (it == Builtins().end() || !it->second)
        return Finished("unknown command '" + cmd + "' (see docs/automation.md)");
    // Also true when the game quit by itself. The check comes after the lookup, so a misspelt
    // command is still reported as unknown.
    if (engine().quitRequested()) return Finished("the game has quit; nothing runs after that");
    if (cmd == "quit") {
        engine().NotifyQuit();
        // EndsTheScript sees this after the line and ends the script as passed, leaving later
        // lines unread.
        quit_ = true;
        return Finished("");
    }
    if (cmd == "log") {
        size_t n = Log::CapturedCount();
        // The capture's base may lie past the cursor; reading then starts at the base.
        for (size_t i = std::max(printCursor_, Log::CaptureBase()); i < n; ++i)
            Print(Log::Format(Log::CapturedAt(i)));
        printCursor_ = n;
        return Finished("");
    }
    if (cmd == "expect-log") {
        if (args.rest.empty()) return Finished("usage: expect-log TEXT");
        size_t n = Log::CapturedCount();
        // Needs the whole text of a log line to match, not a part of it. A match at index 12 moves
        // the cursor to 13, so expectations must follow the order of the log, and a line expected
        // twice must have been logged twice. A failed expectation leaves the cursor where it was.
        for (size_t i = std::max(logCursor_, Log::CaptureBase()); i < n; ++i)
            if (Log::CapturedAt(i).text == args.rest) {
                logCursor_ = i + 1;
                return Finished("");
            }
        std::string tail;
        for (size_t i = n > 8 ? n - 8 : 0; i < n; ++i) tail += "\n    " + Log::Format(Log::CapturedAt(i));
        return Finished(
            "expected the log line '" + args.rest +
            "' since the last expect-log; the last lines are:" + (tail.empty() ? " (none)" : tail));
    }
    return it->second(*this, std::move(args));
}

// Runs one frame and then the task that asked for it. `frameWaiter_` holds a single handle, so
// only one chain of awaiting tasks can be in progress on a driver at a time.
void Driver::ResumeAfterFrame() {
    engine().Frame();
    if (!frameWaiter_) throw std::logic_error("a driver task waits without having asked for a frame");
    // The slot is emptied before the resume because the task may ask for its next frame while it
    // runs, which fills the slot again; clearing it afterwards would drop that request.
    std::exchange(frameWaiter_, {}).resume();
    // Each task that ended hands back the one that awaited it.
    while (coro::coroutine_handle<> next = DriverTask::TakeContinuation()) next.resume();
}

std::string Driver::RunToEnd(DriverTask task) {
    // Start returns true when the task ended without needing a frame; then no frame runs at all.
    if (!task.Start())
        while (!task.done()) ResumeAfterFrame();
    return task.Result();
}

// Hands the reason for a failure back to the caller. Unlike Step it sets no result code, prints no
// failure and does not turn exceptions into one.
std::string Driver::Execute(const std::string& line) {
    return RunToEnd(Prepare(line));
}

int Driver::RunFile(const std::string& file) {
    // A folder opens as a stream that reads nothing: it would pass as an empty script.
    std::error_code ec;
    std::ifstream in;
    std::string why;
    // The overload with `ec` does not throw. For a missing file it returns false, and the open
    // below then supplies the reason.
    if (std::filesystem::is_directory(file, ec)) {
        why = "is a directory";
    } else {
        in.open(file);
        if (!in) why = std::strerror(errno);
    }
    if (!why.empty()) {
        std::fprintf(stderr, "cannot read the script %s: %s\n", PrintableText(file).c_str(), why.c_str());
        return kUnreadable;
    }
    return Run(in, file);
}

int Driver::Interrupted(int line, const std::string& name) {
    // Read once, so that the message and the exit code speak of the same signal.
    const int signal = Interrupt::Pending();
    const std::string why = "line " + std::to_string(line) + ": interrupted by " + Interrupt::Name(signal);
    std::fprintf(stderr, "%s: %s\n", PrintableText(name).c_str(), why.c_str());
    Print(why);
    // As when the player quits: the game saves what it keeps.
    if (!engine().quitRequested()) engine().NotifyQuit();
    return Interrupt::ExitCode(signal);
}

// Blocks until the script has ended. A caller with a main loop of its own uses Begin and calls
// Step itself.
int Driver::Run(std::istream& in, const std::string& name) {
    Begin(in, name);
    while (Step()) {
    }
    return result_;
}

// Keeps only a pointer to the stream, which must therefore live until Step has returned false. The
// log cursors are left alone, so a second script on the same driver goes on where the first one
// stopped reading.
void Driver::Begin(std::istream& in, std::string name) {
    in_ = &in;
    name_ = std::move(name);
    line_ = 0;
    waiting_.reset();
    frameWaiter_ = {};
    result_ = kPassed;
}

void Driver::End(int code, const std::string& failure) {
    waiting_.reset();
    frameWaiter_ = {};
    // From here on Step returns false at once, until the next Begin.
    in_ = nullptr;
    result_ = code;
    if (code == kPassed) return;
    const std::string shown = Shown(failure);
    // A failure goes out twice: to stderr with the script's name, and to stdout in its place among
    // the script's own output.
    std::fprintf(stderr, "%s: line %d: %s\n", PrintableText(name_).c_str(), line_, shown.c_str());
    Print("line " + std::to_string(line_) + ": " + shown);
}

void Driver::EndInterrupted(int line) {
    // Done before End, and its code set after it: End is called with kPassed only to clear the
    // state without printing a failure, and that leaves kPassed in `result_`.
    const int code = Interrupted(line, name_);
    End(kPassed, "");
    result_ = code;
}

// Decides after a finished line whether the script stops, and ends it if so. A failure is looked
// at before `quit_`, so a line that failed is reported even when a quit is pending.
bool Driver::EndsTheScript(const std::string& failure) {
    // An interrupted line may have failed for it (a wait cut short): the interruption is the news.
    if (Interrupt::Pending()) {
        EndInterrupted(line_);
        return true;
    }
    if (!failure.empty()) {
        End(kFailed, failure);
        return true;
    }
    if (quit_) {
        End(kPassed, "");
        return true;
    }
    return false;
}

// Plays the script up to the next point where it needs a frame and returns whether it goes on. One
// call runs at most one frame, at its start and only for a line that is waiting, so a main loop
// can call it once per turn.
bool Driver::Step() {
    if (!in_) return false;
    try {
        if (waiting_) {
            ResumeAfterFrame();
            // The task has asked for a further frame, which the next call will run.
            if (!waiting_->done()) return true;
            // The result is taken out before the reset destroys the task.
            std::string failure = waiting_->Result();
            waiting_.reset();
            if (EndsTheScript(failure)) return false;
        }
        // Lines until one asks for a frame: that frame is the next step's. A signal ends a
        // blocking read (the handler does not restart it), so it is seen here too.
        for (std::string line; !Interrupt::Pending() && std::getline(*in_, line);) {
            ++line_;
            // On the heap because a task that has to wait outlives this call, in `waiting_`.
            auto task = std::make_unique<DriverTask>(Prepare(line));
            if (!task->Start()) {
                waiting_ = std::move(task);
                return true;
            }
            if (EndsTheScript(task->Result())) return false;
        }
        if (Interrupt::Pending()) {
            EndInterrupted(line_ + 1);
            return false;
        }
        // bad() tells a read error from the normal end of the stream, which sets only the eof and
        // fail bits. Without this test a script cut off halfway would count as passed.
        if (in_->bad()) {
            std::fprintf(stderr, "cannot read the script %s after line %d\n", PrintableText(name_).c_str(),
                         line_);
            End(kPassed, "");
            result_ = kUnreadable;
            return false;
        }
        End(kPassed, "");
    } catch (const ContentError& e) {
        // `line_` is right whether the exception came from the line's own start or from a frame it
        // was waiting for, as it moves only when the next line is read. End also drops the
        // suspended task.
        End(kContentError, std::string("content error: ") + e.what());
    } catch (const std::exception& e) {
        End(kFailed, std::string("exception escaped a frame: ") + e.what());
    }
    return false;
}

}  // namespace eng
