// The random-input tester against the small scenes of tests/fixtures/automation, in process.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/automation/Driver.h"
#include "engine/automation/InputRecorder.h"
#include "engine/automation/Monkey.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// A launchable app on the fixture and a data folder of its own.
struct Session {
    // With script set, the options carry "-" as the script; the tests that play text through a
    // Driver ask for it, and the monkey runs leave it off.
    explicit Session(bool script = false) {
        AppOptions opt;
        opt.headless = true;
        if (script) opt.script = "-";
        opt.contentRoot = FixtureDir("automation");
        opt.dataDir = data.path();
        app = std::make_unique<App>(opt);
    }
    // Declared before app, so it exists when the constructor takes its path, and it is destroyed
    // after app, because members go in reverse order.
    TempDir data;
    std::unique_ptr<App> app;
};

// The length is in minutes of game time, not wall time: 1.0 is checked below as 3600 frames, or 60
// frames to the game second.
MonkeyConfig Config(uint32_t seed, double minutes) {
    MonkeyConfig c;
    c.seed = seed;
    c.gameMinutes = minutes;
    return c;
}

// Fails in the frame whose input phase pressed the start button.
std::string NoStartButtonPress(Engine& e) {
    // An empty string means the invariant holds; other text is the reason, which the run's failure
    // shows after the invariant's name.
    return e.input().lastReport().lastHit == "Canvas/StartButton" ? "the start button was pressed" : "";
}

TEST(MonkeyTest, TheSameSeedPlaysTheSameActionsAndAnotherSeedOthers) {
    // Each play gets a Session of its own, so nothing saved by an earlier run can change the
    // actions of a later one.
    auto play = [](uint32_t seed) {
        Session s;
        Monkey m(*s.app, Config(seed, 1.0));
        return m.Run();
    };
    MonkeyResult a = play(7), b = play(7), c = play(8);
    ASSERT_TRUE(a.passed) << a.failure;
    // The last action may run a little past the minute (a hold, a tap), never a long wait.
    EXPECT_GE(a.frames, 3600u);
    // The slack of 200 frames is about 3.3 s of play at 60 frames a second.
    EXPECT_LE(a.frames, 3600u + 200u);
    EXPECT_GE(a.launches, 1);
    EXPECT_GT(a.actions.size(), 20u);
    EXPECT_EQ(a.script, b.script);
    EXPECT_EQ(a.launches, b.launches);
    EXPECT_NE(a.actions, c.actions);
    // Every kind of action shows up in a minute of play.
    std::string all;
    // The kinds below begin with a newline, so they match only at the start of a line, and never
    // on the very first one. Pause and resume also end with a newline because they take no
    // arguments.
    for (auto& line : a.script) all += line + "\n";
    for (const char* kind : {"\ntap-at ", "\npress-at ", "\nrelease-at ", "\nframes ", "\npause\n", "\nresume\n"})
        EXPECT_NE(all.find(kind), std::string::npos) << kind;
}

TEST(MonkeyTest, ABrokenInvariantStopsTheRunAndItsReportReplaysAsAScript) {
    // -1 means that no press was seen yet. It lives outside the block so that the replay can be
    // compared with it after the first Session is gone.
    int64_t failedAt = -1;
    MonkeyResult r;
    MonkeyConfig cfg = Config(3, 3.0);
    {
        Session s;
        Monkey m(*s.app, cfg);
        // Only the first violation is kept, as the frame number that the replay has to hit again.
        m.AddInvariant("no start press", [&](Engine& e) {
            std::string why = NoStartButtonPress(e);
            if (!why.empty() && failedAt < 0) failedAt = e.time().frameCount;
            return why;
        });
        r = m.Run();
    }
    ASSERT_FALSE(r.passed);
    EXPECT_NE(r.failure.find("no start press: the start button was pressed"), std::string::npos) << r.failure;
    // Three minutes would be 10800 frames, so a smaller count shows that the run stopped at the
    // failure.
    EXPECT_LT(r.frames, 3u * 3600u);
    // The report names the seed and holds the last actions as a script; this seed fails early
    // enough that they are the whole run.
    ASSERT_LE(r.actions.size(), cfg.tailActions);
    std::string report = Monkey::FailureReport(cfg, r, "");
    EXPECT_NE(report.find("monkey: seed 3 failed: no start press"), std::string::npos) << report;
    std::string tail = r.Tail(cfg.tailActions);
    EXPECT_NE(report.find(tail), std::string::npos);

    // Played as a plain script on a fresh data folder, the same press comes on the same frame.
    Session replay(true);
    replay.app->LaunchStarted();
    int64_t replayedAt = -1;
    Engine& e = replay.app->engine();
    // Added after the launch and before the script starts, so it sees the script's frames. It only
    // notes the press and fails nothing, which is why the Driver can still end with kPassed.
    e.AddFrameObserver([&] {
        if (replayedAt < 0 && !NoStartButtonPress(e).empty()) replayedAt = e.time().frameCount;
    });
    Driver d(*replay.app);
    std::istringstream in(tail);
    ::testing::internal::CaptureStdout();
    int code = d.Run(in, "tail.script");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, Driver::kPassed) << out << "\n" << tail;
    EXPECT_EQ(replayedAt, failedAt);
    EXPECT_EQ(e.time().frameCount, failedAt) << "the script ends with the failing frame";
}

TEST(MonkeyTest, AnExceptionEscapingAFrameFailsTheRunWithItsMessage) {
    Session s;
    Monkey m(*s.app, Config(5, 3.0));
    // The generation whose button already has the handler. Without it, each call of the invariant
    // would add one more throwing handler; with it, a new generation gets exactly one.
    uint64_t armed = 0;
    m.AddInvariant("arms a throwing button", [&](Engine& e) {
        if (armed != e.generation()) {
            armed = e.generation();
            e.FindByPath("Canvas/StartButton")->GetComponent<EventTrigger>()->Add(
                EventTriggerType::PointerDown, [] { throw std::runtime_error("boom in a handler"); });
        }
        // This invariant never reports a failure itself, so the run can only be failed by the
        // exception.
        return std::string();
    });
    MonkeyResult r = m.Run();
    ASSERT_FALSE(r.passed);
    EXPECT_NE(r.failure.find("exception escaped a frame: boom in a handler"), std::string::npos) << r.failure;
    // The interrupted action is still in the script, so the throw replays.
    ASSERT_FALSE(r.actions.empty());
    // rfind with position 0 is a starts-with test: it gives 0 only if the last action begins with
    // "press-at ".
    EXPECT_EQ(r.actions.back().rfind("press-at ", 0), 0u) << r.actions.back();
}

TEST(MonkeyTest, InputClosedPastTheLimitIsStuckUnlessAnExcuseStillHolds) {
    struct Case {
        const char* name;
        double excuseSeconds;  // 0: no excuse
        // Seconds counted from the closing of the gate at 2 s, not from the start of the run. With
        // no excuse, a stop at 18 s gives 16, inside 15 to 17.
        double minStuckAfter, maxStuckAfter;
    };
    // The gate closes for good at 2 s; swallowed taps are not input, so the clock runs from there.
    for (const Case& c : {Case{"no excuse", 0, 15, 17}, Case{"a 30 s sequence", 30, 30, 32}}) {
        SCOPED_TRACE(c.name);
        Session s;
        Monkey m(*s.app, Config(11, 3.0));
        // The invariant serves as a hook into the run and always holds. It closes the gate again
        // at each call past 2 s, so an EventSystem that is active again does not stay open.
        m.AddInvariant("closes the gate at 2 s", [](Engine& e) {
            auto* es = e.FindByPath("EventSystem");
            if (es && e.time().time >= 2.0) es->SetActive(false);
            return std::string();
        });
        if (c.excuseSeconds > 0)
            m.AddLockExcuses([&](Engine&) {
                // The same excuse is offered at every call and never withdrawn, so the run can end
                // only because its 30 seconds are used up.
                return std::vector<Monkey::LockExcuse>{{"test sequence", c.excuseSeconds}};
            });
        MonkeyResult r = m.Run();
        ASSERT_FALSE(r.passed);
        EXPECT_NE(r.failure.find("input stuck"), std::string::npos) << r.failure;
        double stuckAt = s.app->engine().time().time;
        EXPECT_GT(stuckAt - 2.0, c.minStuckAfter) << r.failure;
        EXPECT_LT(stuckAt - 2.0, c.maxStuckAfter) << r.failure;
        if (c.excuseSeconds > 0) {
            EXPECT_NE(r.failure.find("test sequence"), std::string::npos) << r.failure;
        }
    }
}

TEST(MonkeyTest, TheRecordFileHoldsTheWholeRunAsItGoes) {
    Session s;
    MonkeyConfig cfg = Config(9, 0.5);
    // Set before the Monkey is built, since the config is handed to its constructor.
    cfg.recordFile = (s.data.path() / "run.script").string();
    Monkey m(*s.app, cfg);
    MonkeyResult r = m.Run();
    ASSERT_TRUE(r.passed) << r.failure;
    // The Monkey is still alive here, so the lines must have reached the file without the help of
    // its destructor.
    std::ifstream in(cfg.recordFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, r.script);
}

TEST(MonkeyTest, ARecordedSessionReplaysTheSameFingerEventsOnTheSameFrames) {
    // Which frame saw which event reach the button.
    auto watch = [](App& app, std::string& log) {
        auto* t = app.engine().FindByPath("Canvas/StartButton")->GetComponent<EventTrigger>();
        Engine* e = &app.engine();
        // The handlers keep a reference to the log, so the string must outlive the app. An entry
        // looks like "down@40 ", which ties the event to its frame.
        t->Add(EventTriggerType::PointerDown, [&log, e] { log += "down@" + std::to_string(e->time().frameCount) + " "; });
        t->Add(EventTriggerType::PointerUp, [&log, e] { log += "up@" + std::to_string(e->time().frameCount) + " "; });
    };
    const std::string session =
        "wait 0.5\n"
        "tap Canvas/StartButton\n"
        "frames 7\n"
        "press Canvas/StartButton\n"
        "wait 1\n"
        "release Room/Lamp\n"
        "tap-any Room/Lamp\n";
    std::string recordedLog, replayedLog, file;
    {
        Session s(true);
        // This string is first the path of the recording and, at the end of the block, its text,
        // which is what the replay plays.
        file = (s.data.path() / "session.script").string();
        InputRecorder rec(file);
        ASSERT_TRUE(rec.ok());
        s.app->LaunchStarted();
        // The recorder is opened before the launch but attached after it, ahead of the first line
        // of the script.
        rec.Attach(s.app->engine());
        watch(*s.app, recordedLog);
        Driver d(*s.app);
        std::istringstream in(session);
        ASSERT_EQ(d.Run(in, "session"), Driver::kPassed);
        std::ifstream f(file);
        std::stringstream text;
        text << f.rdbuf();
        file = text.str();
    }
    // The session names objects by path; the recording holds presses as press-at lines instead.
    EXPECT_NE(file.find("press-at "), std::string::npos) << file;
    Session s(true);
    s.app->LaunchStarted();
    watch(*s.app, replayedLog);
    Driver d(*s.app);
    std::istringstream in(file);
    ASSERT_EQ(d.Run(in, "recorded"), Driver::kPassed) << file;
    EXPECT_EQ(replayedLog, recordedLog) << file;
    // Two empty logs would be equal as well, so the comparison above proves something only if the
    // button saw events.
    EXPECT_EQ(recordedLog.empty(), false);
}

}  // namespace
}  // namespace eng::test
