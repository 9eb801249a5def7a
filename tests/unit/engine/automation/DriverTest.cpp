// The automation driver against the small scenes of tests/fixtures/automation, in process.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/automation/Driver.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/Log.h"
#include "engine/rx/Rx.h"
#include "engine/save/SaveStore.h"
#include "unit/engine/TestEngine.h"
#include "unit/engine/core/Recorder.h"

namespace eng::test {
namespace {

// What one Play gives back. The code is the driver's exit code: these tests see 0 for success, 1
// for a failed line, 3 for a content error and 128 plus the signal number for an interrupt.
struct Result {
    int code = -1;
    std::string out;  // the script's standard output
};

// Each test gets its own App on the shared fixture scenes and its own temporary data folder, so
// saves and screenshots of one test are not seen by the next.
class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        AppOptions opt;
        opt.script = "-";
        opt.contentRoot = FixtureDir("automation");
        opt.dataDir = data.path();
        app = std::make_unique<App>(opt);
        // The launch comes before the driver is made, here and where a test rebuilds the pair. The
        // first scene is therefore loaded and has had one frame before any script line runs.
        app->LaunchStarted();
        driver = std::make_unique<Driver>(*app);
    }
    // The describer is static, so one set by a test would outlive its fixture and add its text to
    // lock messages in later tests.
    ~DriverTest() override { Driver::SetLockDescriber(nullptr); }

    // Runs a script to its end on the fixture's one app and driver. Scene, game time, saves and
    // the expect-log position carry over from one Play to the next within a test, while line
    // numbers in messages start again at 1.
    Result Play(const std::string& script) {
        std::istringstream in(script);
        ::testing::internal::CaptureStdout();
        Result r;
        r.code = driver->Run(in, "test.script");
        r.out = ::testing::internal::GetCapturedStdout();
        return r;
    }
    // Asks the app each time instead of keeping a reference, so a test reads the current engine
    // after a restart too.
    Engine& engine() { return app->engine(); }
    // Counts the pointer events reaching an object's event trigger: "down up click ...".
    std::string* Watch(const std::string& path) {
        // The closures and the caller keep this pointer. That works because a std::map does not
        // move its entries when others are added, so watching a second object leaves the first log
        // in place.
        auto* log = &events[path];
        // The path must name an existing object with an EventTrigger; neither lookup is checked
        // for null.
        auto* trigger = engine().FindByPath(path)->GetComponent<EventTrigger>();
        trigger->Add(EventTriggerType::PointerDown, [log] { *log += "down "; });
        trigger->Add(EventTriggerType::PointerUp, [log] { *log += "up "; });
        trigger->Add(EventTriggerType::PointerClick, [log] { *log += "click "; });
        return log;
    }

    // Members are destroyed in reverse order, so the driver goes before the app it was built on,
    // and the data folder goes after both.
    TempDir data;
    std::unique_ptr<App> app;
    std::unique_ptr<Driver> driver;
    std::map<std::string, std::string> events;
};

TEST_F(DriverTest, AScriptStartsOnTheFirstSceneAlreadyStarted) {
    // The frame comes from the fixture's launch, not from a script. The launch also logged the
    // scene, and expect-log below still finds that line, as a new driver has matched nothing yet.
    EXPECT_EQ(engine().time().frameCount, 1);
    auto r = Play("expect-scene Title\nexpect-log Scene loaded: Title\n");
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(DriverTest, TapsGoThroughThePointerPathToTheCentreOfTheObject) {
    std::string* button = Watch("Canvas/StartButton");
    std::string* lamp = Watch("Room/Lamp");
    auto r = Play(
        "tap Canvas/StartButton\n"
        "tap StartButton\n"  // a unique ending names it too
        "tap Room/Cover\n"   // a disabled collider: the tap goes through to the lamp behind
        "tap-at 540 1360\n"  // the button's centre in reference pixels
        "press Room/Lamp\n"
        "release Room/Lamp\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // Three taps land here: by full path, by unique ending and by coordinates.
    EXPECT_EQ(*button, "down up click down up click down up click ");
    // The lamp gets one set of events through the disabled cover and one from the press and
    // release pair, which together make a click just as a tap does.
    EXPECT_EQ(*lamp, "down up click down up click ");
    EXPECT_EQ(engine().input().lastReport().delivered, 1);
}

TEST_F(DriverTest, ATapSwallowedByTheInputLockFailsWithWhatHeldIt) {
    Driver::SetLockDescriber([] { return "held by: LoadingPanel"; });
    // Without an active EventSystem the input counts as locked. The path lookup still finds the
    // button, so the failure below is about the lock and not about a missing object.
    engine().FindByPath("EventSystem")->SetActive(false);
    std::string* button = Watch("Canvas/StartButton");
    auto r =
        Play("tap-any Canvas/StartButton\n# the lock is on\ntap Canvas/StartButton\nexpect-scene Title\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.out,
        "line 3: tap on 'Canvas/StartButton' was swallowed: input is locked (no active EventSystem; held by: "
        "LoadingPanel)\n");
    // Neither the tolerated tap nor the failed one reached the trigger.
    EXPECT_EQ(*button, "");
    // The 34 characters compared end inside the word "swallowed", so this checks only that tap-at
    // names its coordinates and the same cause.
    EXPECT_EQ(Play("tap-at 540 1360\n").out.substr(0, 34), "line 1: tap at 540 1360 was swallo");
    EXPECT_EQ(Play("press Canvas/StartButton\n").code, 1);
}

TEST_F(DriverTest, BadLinesStopTheScriptWithOneClearReason) {
    struct Case {
        const char* line;
        std::string reason;
    };
    // Reasons are compared as prefixes, so an entry may stop where the text starts to vary, as the
    // screenshot path does. All cases share one app, so each must leave the Title scene as it
    // found it. The frame limit is the same day as the seconds limit: 86400 s x 60 frames =
    // 5184000.
    const Case cases[] = {
        {"jump Canvas", "unknown command 'jump' (see docs/automation.md)"},
        {"tap Canvas/Nothing", "no object 'Canvas/Nothing'"},
        {"tap", "usage: tap PATH"},
        {"tap Knob", "'Knob' names several objects (the first is 'Room/Left/Knob'); give a longer path"},
        {"tap Canvas/Hidden", "object 'Canvas/Hidden' is not active: nothing of it is on the screen to tap"},
        {"tap Room/Empty", "object 'Room/Empty' has no collider, rectangle or sprite to tap"},
        {"tap Room/Far Away", "object 'Room/Far Away' is off the screen: its centre is at (5540, 960)"},
        {"tap-at 1200 10", "tap-at 1200 10 is off the 1080x1920 reference screen"},
        {"tap-at ten 10", "usage: tap-at X Y (reference pixels of a 1080x1920 screen, origin top-left)"},
        {"wait soon", "usage: wait SECONDS"},
        {"wait -1", "usage: wait SECONDS"},
        {"frames 2.5", "usage: frames N (a whole number)"},
        {"expect-scene Second", "expected scene 'Second', the current scene is 'Title'"},
        {"expect-exists Room/Nothing", "no object 'Room/Nothing'"},
        {"expect-absent Lamp", "expected no object 'Lamp', found 'Room/Lamp'"},
        {"expect-active Canvas/Hidden", "object 'Canvas/Hidden' is not active"},
        {"expect-inactive Room/Lamp", "object 'Room/Lamp' is active"},
        {"load-scene Credits", "no scene 'Credits' in the scene list (Title, Second, Locked)"},
        {"wait-scene Second 0.5",
         "timed out after 0.5 s waiting for scene 'Second' (the current scene is 'Title')"},
        {"wait-exists Marker 0.25", "timed out after 0.25 s waiting for 'Marker' to exist"},
        {"wait-absent Room/Far Away 0.1", "timed out after 0.1 s waiting for 'Room/Far Away' to be gone"},
        {"wait-exists Marker", "usage: wait-exists PATH MAX"},
        {"save-set level", "usage: save-set KEY JSON"},
        {"save-set level {oops", "save-set: the value is not valid JSON: '{oops'"},
        {"expect-save nothing 1", "expected nothing = 1, it is not saved"},
        {"screenshot shot.png", "screenshot: could not write "},
        // A slip in a number must not run for ever: a day is the longest wait.
        {"wait 1e308", "wait: 1e+308 s is longer than the longest wait, a day (86400 s)"},
        {"wait-scene Second 86401", "wait-scene: 86401 s is longer than the longest wait, a day (86400 s)"},
        {"wait-input-free 1e9", "wait-input-free: 1e+09 s is longer than the longest wait, a day (86400 s)"},
        {"wait-absent Lamp 1e9", "wait-absent: 1e+09 s is longer than the longest wait, a day (86400 s)"},
        {"frames 1e12", "frames: 1e12 frames are longer than the longest wait, a day (5184000 frames)"},
        {"screenshot ../outside.png",
         "screenshot: ../outside.png: a relative name may not lead out of the data folder"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = Play(std::string("\n# a comment line\n") + c.line + "\necho not reached\n");
        EXPECT_EQ(r.code, 1);
        std::string want = "line 3: " + c.reason;
        EXPECT_EQ(r.out.substr(0, want.size()), want);
        EXPECT_EQ(r.out.find("not reached"), std::string::npos);
    }
}

TEST_F(DriverTest, AFailingLineIsShownCutAndEscaped) {
    // A megabyte line would be echoed whole (twice: standard output and standard error), binary
    // bytes raw to the terminal.
    struct Case {
        std::string line;
        std::string out;
    };
    const Case cases[] = {
        {std::string(1 << 20, 'x'), "line 1: unknown command '" + std::string(183, 'x') + "…\n"},
        {"tap " + std::string(1 << 20, 'x'), "line 1: no object '" + std::string(189, 'x') + "…\n"},
        {"save-set k [" + std::string(1 << 20, '1'),
         "line 1: save-set: the value is not valid JSON: '[" + std::string(59, '1') + "…'\n"},
        {std::string("tap \x1b[31mred\x07\xff\xfe"), "line 1: no object '\\x1b[31mred\\x07\\xff\\xfe'\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.out.substr(0, 40));
        ::testing::internal::CaptureStderr();
        auto r = Play(c.line + "\n");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
        EXPECT_LT(r.out.size(), 300u);
        // Standard error repeats the same line behind the script's name, so the cut and the
        // escapes have to hold there too.
        EXPECT_NE(err.find("test.script: " + r.out), std::string::npos) << err.substr(0, 300);
        EXPECT_LT(err.size(), 2000u);
    }
    // Lines of a reason stay lines (expect-log shows the last log lines under it).
    auto r = Play("expect-log nothing like it\n");
    // The newline inside the reason must come through as a real one, not as an escape; the bracket
    // opens the stamp of the first log line shown.
    EXPECT_NE(r.out.find("the last lines are:\n    ["), std::string::npos) << r.out;
}

TEST_F(DriverTest, JsonNestedDeeperThanTheStoreKeepsFailsTheLine) {
    // Written out or compared, such a value recursed once per level and overflowed the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Both commands parse a value from the script, so both need the depth check: one would store
    // it, the other compare it.
    for (const char* command : {"save-set", "expect-save"}) {
        SCOPED_TRACE(command);
        auto r = Play(std::string(command) + " key " + deep + "\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "line 1: " + std::string(command) + ": the value is nested deeper than " +
                             std::to_string(SaveStore::kMaxDepth) + " levels\n");
    }
    // The refused save-set must have stored nothing under the key.
    EXPECT_EQ(Play("save-get key\n").out, "key = (missing)\n");
}

TEST_F(DriverTest, AScriptFileThatIsAFolderCannotBeRead) {
    // A folder opens as a stream that reads nothing: it ran as an empty script and passed.
    ::testing::internal::CaptureStderr();
    // The data folder serves as a path that surely exists and is a directory; the second call
    // below takes a name that is not there.
    EXPECT_EQ(driver->RunFile(data.path().string()), Driver::kUnreadable);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "cannot read the script " + data.path().string() + ": is a directory\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(driver->RunFile((data.path() / "none.script").string()), Driver::kUnreadable);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("none.script: No such file or directory"),
              std::string::npos);
}

TEST_F(DriverTest, AStopSignalInterruptsTheScriptWithTheQuitNotice) {
    // raise() delivers at once on this thread: the handler's flag is set before the wait starts.
    AddRecorded(engine(), "watcher");
    Driver::Register("test-signal", [](Driver& d, const Driver::Args& a) -> std::string {
        std::raise(a.rest == "INT" ? SIGINT : SIGTERM);
        d.Wait(86400);  // cut short
        return "";
    });
    struct Case {
        const char* signal;
        int code;
    };
    // The codes follow the shell's convention of 128 plus the signal number: 143 for SIGTERM and
    // 130 for SIGINT. The second round also shows that the same driver can run a script after an
    // interrupted one.
    for (const Case& c : {Case{"TERM", 128 + SIGTERM}, Case{"INT", 128 + SIGINT}}) {
        SCOPED_TRACE(c.signal);
        // Installed for the run only. Without the handler, raise() would take the default action
        // and end the whole test process.
        Interrupt::Install();
        Journal().clear();
        const double start = engine().time().time;
        auto r = Play(std::string("echo a\ntest-signal ") + c.signal + "\necho not reached\n");
        Interrupt::Uninstall();
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, std::string("a\nline 2: interrupted by SIG") + c.signal + "\n");
        // Game time, not wall time: 0.1 s is six frames out of the day that was asked for.
        EXPECT_LT(engine().time().time - start, 0.1);
        // The journal is cleared in each round, so exactly one quit notice per signal is required.
        EXPECT_EQ(JournalOf("Quit"), std::vector<std::string>{"Quit watcher"});
    }
}

TEST_F(DriverTest, WaitsAdvanceGameTimeUntilTheConditionHolds) {
    // Half a second in, the scene switches; at one second the far object goes.
    AddTo(Rx::Timer(0.5, [this] { engine().LoadScene("Second"); }), nullptr);
    double start = engine().time().time;
    auto r = Play("wait-scene Second 2\nwait-exists Marker 1\nwait 0.25\nframes 3\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // Marker is there as soon as Second is loaded, so wait-exists costs no time. That leaves 30 +
    // 15 + 3 = 48 frames of 1/60 s, or 0.8 s; a single extra frame would break the tolerance.
    EXPECT_NEAR(engine().time().time - start, 0.5 + 0.25 + 3 / 60.0, 1e-6);
    engine().FindByPath("EventSystem")->SetActive(false);
    // The timer turns the EventSystem on again while the script waits, so wait-input-free ends
    // well before its limit and the tap after it is delivered.
    AddTo(Rx::Timer(0.2, [this] { engine().FindByPath("EventSystem")->SetActive(true); }), nullptr);
    EXPECT_EQ(Play("wait-input-free 1\ntap Marker\n").code, 0);
    // Marker still exists, so this wait runs out its full second and fails. After the Destroy
    // below the same wait passes.
    EXPECT_EQ(Play("wait-absent Marker 1\n").code, 1);
    Destroy(engine().FindByPath("Marker"));
    EXPECT_EQ(Play("wait-absent Marker 1\nexpect-absent Marker\n").code, 0);
}

TEST_F(DriverTest, ExpectLogMatchesWholeLinesOnceEachAndLogPrintsThemStamped) {
    AddTo(Rx::Timer(0.5, [] { Log::Warning("雪が降ってきました"); }), nullptr);
    auto r = Play("wait 1\nexpect-log 雪が降ってきました\nlog\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // The launch took frame 1 and the timer's 0.5 s takes 30 more, so the warning falls in frame
    // 31, at 31/60 = 0.517 s.
    EXPECT_NE(r.out.find("[    0.517 s | frame     31] warning: 雪が降ってきました\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("info: Scene loaded: Title"), std::string::npos);
    // Matched once, it is behind the cursor; a second log prints only what is new.
    r = Play("log\nexpect-log 雪が降ってきました\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find("log: "), std::string::npos);
    EXPECT_NE(
        r.out.find("line 2: expected the log line '雪が降ってきました' since the last expect-log; the last "
                   "lines are:"),
        std::string::npos)
        << r.out;
    EXPECT_EQ(Play("expect-log 雪が\n").code, 1);  // whole lines only
}

TEST_F(DriverTest, SaveCommandsAndRestartKeepTheDataFolder) {
    auto r = Play(
        "save-set progress {\"room\": 3, \"items\": [1, 2]}\n"
        "save-get progress\n"
        "restart\n"
        "expect-scene Title\n"
        "expect-save progress {\"items\": [1, 2], \"room\": 3}\n"
        "save-delete progress\n"
        "save-get progress\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // The value prints with sorted keys and no spaces, whatever was typed. expect-save passed with
    // the keys in another order, so it compares values and not text. Both lines come from one
    // script, which went on across the restart.
    EXPECT_EQ(r.out, "progress = {\"items\":[1,2],\"room\":3}\nprogress = (missing)\n");
    EXPECT_EQ(engine().time().frameCount, 1);  // a new launch, started
    EXPECT_TRUE(std::filesystem::exists(data.path() / "save.db"));
}

TEST_F(DriverTest, ObjectsListsEveryObjectAndMarksTheInactiveOnes) {
    auto r = Play("objects\n");
    EXPECT_NE(r.out.find("Canvas/StartButton\n"), std::string::npos);
    // Inactive objects are listed with a mark after two spaces. For the active ones the newline
    // must follow the path directly, so a stray mark would fail the test.
    EXPECT_NE(r.out.find("Canvas/Hidden  (inactive)\n"), std::string::npos);
    EXPECT_NE(r.out.find("Room/Far Away\n"), std::string::npos);
}

TEST_F(DriverTest, SceneCommandsAndPauseResume) {
    auto r = Play(
        "load-scene Second\nexpect-scene Second\npause\nresume\nload-scene Locked\nexpect-exists "
        "Canvas/Button\n");
    // No wait stands between load-scene and expect-scene: the command finishes only when the new
    // scene is the current one.
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Play("tap Canvas/Button\n").code, 1);  // no EventSystem in that scene
}

TEST_F(DriverTest, QuitEndsTheScriptThere) {
    auto r = Play("echo before\nquit\necho after\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "before\n");
    // The script's code is 0 as at a normal end, so this flag is what tells a quit from running
    // out of lines.
    EXPECT_TRUE(driver->quitRequested());
}

TEST_F(DriverTest, GamesRegisterCommandsAndContentErrorsExitWithThree) {
    // A registered task is run by the driver across frames. It ends in the same down, up and click
    // that a typed tap gives.
    Driver::RegisterTask("test-press-start",
                         [](Driver& d, Driver::Args) { return d.TapTask("Canvas/StartButton", true); });
    Driver::Register("test-break", [](Driver&, const Driver::Args&) -> std::string {
        throw ContentError("Scenes/X.json: object 'A': bad");
    });
    std::string* button = Watch("Canvas/StartButton");
    EXPECT_EQ(Play("test-press-start\n").code, 0);
    EXPECT_EQ(*button, "down up click ");
    auto r = Play("test-break\n");
    // Broken content gets a code of its own, apart from the 1 of a failed line, even when the
    // exception comes out of a registered command.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "line 1: content error: Scenes/X.json: object 'A': bad\n");
}

// The web page's way of running a script: one step per browser frame. Each step runs at most one
// frame, the script gets exactly the frames a plain run gives it, and the end is reported alike.
TEST_F(DriverTest, SteppedRunsGiveEachStepAtMostOneFrameAndTheSameResult) {
    struct Case {
        const char* script;
        int code;
        const char* out;
    };
    // One script that succeeds, one that times out and one that quits early. They mix lines that
    // take several frames with lines that take none, such as echo and frames 0.
    const Case cases[] = {
        {"echo a\nwait 0.1\nframes 3\ntap Canvas/StartButton\necho b\nframes 0\n", 0, "a\nb\n"},
        {"frames 2\nwait-exists Canvas/Nothing 0.05\necho never\n", 1,
         "line 2: timed out after 0.05 s waiting for 'Canvas/Nothing' to exist\n"},
        {"frames 1\nquit\nframes 5\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        long long before = engine().time().frameCount;
        auto plain = Play(c.script);
        long long plainFrames = engine().time().frameCount - before;
        // A fresh launch and a fresh driver put the stepped run in the same starting state as the
        // plain one; otherwise their frame counts could not be compared.
        app->LaunchStarted();
        driver = std::make_unique<Driver>(*app);

        std::istringstream in(c.script);
        ::testing::internal::CaptureStdout();
        driver->Begin(in, "test.script");
        // Read again because the relaunch started a new frame count.
        before = engine().time().frameCount;
        long long steps = 0;
        // The last frame count is taken after the body, so each pass measures one step alone. A
        // step may run no frame at all.
        for (long long last = before; driver->Step(); last = engine().time().frameCount) {
            ++steps;
            ASSERT_LE(engine().time().frameCount - last, 1) << "step " << steps;
        }
        std::string out = ::testing::internal::GetCapturedStdout();
        // The total also covers the last call to Step, the one that returned false and skipped the
        // check in the loop.
        EXPECT_EQ(engine().time().frameCount - before, plainFrames);
        EXPECT_EQ(driver->result(), c.code);
        EXPECT_EQ(plain.code, c.code);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(plain.out, c.out);
        EXPECT_FALSE(driver->running());
        // Relaunched once more so that the next case's plain run does not start from the scene and
        // time left here.
        app->LaunchStarted();
        driver = std::make_unique<Driver>(*app);
    }
}

TEST_F(DriverTest, EveryCommandIsDocumented) {
    std::ifstream in(std::string(XE_SOURCE_DIR) + "/docs/automation.md");
    std::stringstream doc;
    doc << in.rdbuf();
    for (auto& name : Driver::BuiltinCommandNames()) {
        // The name is looked up behind an opening backtick only, so an entry may go on with its
        // arguments. If the document cannot be opened the text is empty and the lookups fail
        // instead of passing unnoticed.
        EXPECT_NE(doc.str().find("`" + name), std::string::npos) << name << " is not in docs/automation.md";
    }
}

}  // namespace
}  // namespace eng::test
