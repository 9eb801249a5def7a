// The developer tools on the game's own content, launched with and without --dev-tools: the
// template joins every scene once, Q and P (through the driver's `key`) drive the screenshot tool,
// captures are named by the second, and the ad test targets and the position logger do their one
// thing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Scripts/Tool/ScreenShot.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Tool {
namespace {

namespace fs = std::filesystem;
using TIME_STAMP = ScreenShot::TIME_STAMP;

// The game's content launched as a developer's run (--dev-tools), with the off-screen renderer
// for captures.
class DevRun {
public:
    // Ends with the first scene loaded and its start steps run, so a test can send driver commands
    // at once. The folder name takes two random numbers, which keeps runs at the same time out of
    // each other's captures.
    DevRun() {
        std::random_device rd;
        data_ =
            fs::temp_directory_path() / ("xe-devtools-test-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(data_);
        eng::Log::SetEchoToStderr(false);
        // The capture belongs to the whole process, so lines left by an earlier test would
        // otherwise enter this test's counts.
        eng::Log::ClearCapture();
        eng::AppOptions opt;
        opt.headless = true;
        opt.devTools = true;
        opt.contentRoot = XE_BUILD_CONTENT;
        opt.dataDir = data_;
        app_ = std::make_unique<eng::App>(opt);
        app_->LaunchStarted();
        // Set only once the app is launched, since the engine is reached through it. It has to be
        // in place before the first capture is asked for.
        app_->engine().render().SetOffscreenFactory([] { return eng::SdlRenderBackend::CreateOffscreen(); });
        driver_ = std::make_unique<eng::Driver>(*app_);
    }
    ~DevRun() {
        // The driver was built on a reference to the app, so it goes first; the app goes before
        // its data folder is deleted.
        driver_.reset();
        app_.reset();
        // With an error code, remove_all reports a failed delete there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(data_, ec);
        eng::Log::SetEchoToStderr(true);
    }
    eng::Engine& engine() { return app_->engine(); }
    eng::Driver& driver() { return *driver_; }
    eng::GameObject* Find(const std::string& path) { return engine().FindByPath(path); }
    // The closing slash is part of the expected text: the folder is compared with log lines such
    // as "Directory: " character by character.
    std::string Folder() const { return data_.string() + "/ScreenShots/"; }

private:
    fs::path data_;
    std::unique_ptr<eng::App> app_;
    std::unique_ptr<eng::Driver> driver_;
};

// Local time is read in UTC for as long as it lives; the clock reads `now`.
class FixedClock {
public:
    FixedClock() {
        // Copied into a string, because the pointer from getenv may no longer be good once setenv
        // changes the variable.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ before local time is next read.
        tzset();
        // Captures this object and reads `now` at each call, so a test moves the time just by
        // assigning to `now`. The hook is static: keep one FixedClock alive at a time.
        ScreenShot::clock = [this] { return now; };
    }
    ~FixedClock() {
        // Cleared because the hook points into this object, which is about to go.
        ScreenShot::clock = nullptr;
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }
    // 2026-12-24 18:05:09 UTC, plus `ms`.
    static std::chrono::system_clock::time_point At(std::time_t seconds, int ms = 0) {
        return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(ms);
    }
    static constexpr std::time_t kChristmasEve = 1798135509;
    std::chrono::system_clock::time_point now = At(kChristmasEve);

private:
    std::string saved_;
};

// The screenshot tool's own lines in the order logged, with the rest of the log left out. No two
// prefixes can match the same line, so a line is listed at most once.
std::vector<std::string> CaptureLines() {
    std::vector<std::string> out;
    for (auto& e : eng::Log::Captured())
        for (const char* p : {"CreateFolder: ", "The path exists", "Title: ", "Directory: "})
            if (e.text.rfind(p, 0) == 0) out.push_back(e.text);
    return out;
}

TEST(DevToolsTest, ThePlayersRunCarriesNoneAndTheDevelopersRunOneCopyThroughSceneLoads) {
    {
        // The harness joins its argument to the fixtures folder; with std::filesystem, an absolute
        // path on the right replaces the left side, which is how the built content can be launched
        // here. The block ends this app before the developer's run starts.
        gametest::GameHarness player(XE_BUILD_CONTENT);
        EXPECT_EQ(nullptr, player.Find("DevTools"));
        EXPECT_EQ(nullptr, ScreenShot::ExistingInstance());
    }
    DevRun dev;
    // A template added again by a later scene would make the count 2, and one lost with its scene
    // would make it 0, so the count is repeated after a scene load and after a restart.
    EXPECT_EQ("", dev.driver().Execute("expect-count DevTools 1"));
    EXPECT_EQ("", dev.driver().Execute("expect-inactive DevTools/ShotCanvas/ShotButton"));
    EXPECT_EQ("", dev.driver().Execute("load-scene Clear"));
    EXPECT_EQ("", dev.driver().Execute("expect-count DevTools 1"));
    EXPECT_EQ("", dev.driver().Execute("restart"));
    EXPECT_EQ("", dev.driver().Execute("expect-count DevTools 1"));
}

TEST(DevToolsTest, QTogglesTheShotButtonAndPCapturesWhetherItShowsOrNot) {
    DevRun dev;
    FixedClock clock;
    auto& d = dev.driver();
    // The button is still hidden here, so this capture shows that P does not depend on it.
    ASSERT_EQ("", d.Execute("key P"));
    EXPECT_EQ(1u, gametest::GameHarness::CountLogPrefix("Title: "));
    ASSERT_EQ("", d.Execute("key Q"));
    EXPECT_EQ("", d.Execute("expect-active DevTools/ShotCanvas/ShotButton"));
    eng::Rect r;
    ASSERT_TRUE(dev.engine().render().ScreenRectOf(dev.Find("DevTools/ShotCanvas/ShotButton"), r));
    EXPECT_FLOAT_EQ(10, r.x);
    EXPECT_FLOAT_EQ(10, r.y);
    EXPECT_FLOAT_EQ(40, r.w);
    EXPECT_FLOAT_EQ(20, r.h);
    ASSERT_EQ("", d.Execute("tap DevTools/ShotCanvas/ShotButton"));
    EXPECT_EQ(2u, gametest::GameHarness::CountLogPrefix("Title: "));
    ASSERT_EQ("", d.Execute("key P"));
    EXPECT_EQ(3u, gametest::GameHarness::CountLogPrefix("Title: "));
    ASSERT_EQ("", d.Execute("key Q"));
    EXPECT_EQ("", d.Execute("expect-inactive DevTools/ShotCanvas/ShotButton"));
    // Execute returns an empty string on success, so a key without a binding must give some error
    // text.
    EXPECT_NE("", d.Execute("key X"));
}

// The button works through the input lock, as the keys do, so a transition can be captured; a
// click is a press and a release on it.
TEST(DevToolsTest, TheShotButtonCapturesWhileInputIsLocked) {
    DevRun dev;
    FixedClock clock;
    auto& d = dev.driver();
    ASSERT_EQ("", d.Execute("key Q"));
    ASSERT_EQ("", d.Execute("tap Title/StartButton"));  // the loading canvas covers the title
    ASSERT_EQ("", d.Execute("expect-input locked"));
    eng::Rect r;
    ASSERT_TRUE(dev.engine().render().ScreenRectOf(dev.Find("DevTools/ShotCanvas/ShotButton"), r));
    // With the button at (10, 10) and 40 by 20 in size, `on` is (30, 20) and `off` is (150, 130),
    // well clear of it.
    const eng::Vec2 on = r.Center(), off = {r.x + r.w + 100, r.y + r.h + 100};
    struct Case {
        const char* name;
        eng::Vec2 down, up;
        size_t captures;
    } cases[] = {
        {"pressed and released on the button", on, on, 1},
        {"slid off before the release", on, off, 0},
        {"pressed elsewhere, released on it", off, on, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is not cleared between cases, so each one is measured against the count before
        // it.
        const size_t before = gametest::GameHarness::CountLogPrefix("Title: ");
        d.PointerDown(c.down);  // swallowed by the game's gate; seen by the tool
        d.PointerUp(c.up);
        EXPECT_EQ(before + c.captures, gametest::GameHarness::CountLogPrefix("Title: "));
    }
    EXPECT_EQ("", d.Execute("expect-input locked"));  // still mid-transition
}

TEST(DevToolsTest, CapturesWithinOneSecondShareTheirNameAndTheFolderIsMadeOnce) {
    DevRun dev;
    FixedClock clock;
    // The first capture has to find no folder, or it would log "The path exists" in place of the
    // CreateFolder line.
    ASSERT_FALSE(fs::exists(dev.Folder()));
    eng::Log::ClearCapture();
    ASSERT_EQ("", dev.driver().Execute("key P"));
    // Still second 09, so the name repeats; the next step moves to second 10.
    clock.now = FixedClock::At(FixedClock::kChristmasEve, 900);
    ASSERT_EQ("", dev.driver().Execute("key P"));
    clock.now = FixedClock::At(FixedClock::kChristmasEve + 1);
    ASSERT_EQ("", dev.driver().Execute("key P"));
    const std::string dir = dev.Folder();
    // Three lines for each capture, compared in order: what happened to the folder, the file name,
    // the directory.
    EXPECT_EQ(
        (std::vector<std::string>{"CreateFolder: " + dir, "Title: 1224180509img.png", "Directory: " + dir,
                                  "The path exists", "Title: 1224180509img.png", "Directory: " + dir,
                                  "The path exists", "Title: 1224180510img.png", "Directory: " + dir}),
        CaptureLines());
    // Three captures leave two files, as the first two share a name.
    std::set<std::string> files;
    for (auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"1224180509img.png", "1224180510img.png"}), files);
}

// Needs no launched game: getTimeStamp is static and takes its time from the clock hook.
TEST(DevToolsTest, TimeStampsArePaddedAndOnlyTheFirstFormIsShort) {
    FixedClock clock;
    struct Case {
        std::time_t at;
        TIME_STAMP style;
        const char* expected;
    } cases[] = {
        {FixedClock::kChristmasEve, TIME_STAMP::MMDDHHMMSS, "1224180509"},
        {FixedClock::kChristmasEve, TIME_STAMP::YYYYMMDDHHMMSS, "20261224180509"},
        {FixedClock::kChristmasEve, static_cast<TIME_STAMP>(5), "20261224180509"},
        {1804136767, TIME_STAMP::MMDDHHMMSS, "0304050607"},  // 2027-03-04 05:06:07
        {1804136767, TIME_STAMP::YYYYMMDDHHMMSS, "20270304050607"},
    };
    for (const Case& c : cases) {
        // At 999 ms a stamp that rounded would show the next second; the expected ones drop the
        // fraction.
        clock.now = FixedClock::At(c.at, 999);
        EXPECT_EQ(c.expected, ScreenShot::getTimeStamp(c.style))
            << static_cast<int>(c.style) << " at " << c.at;
    }
}

TEST(DevToolsTest, EachAdTargetMakesItsOneCall) {
    struct Case {
        const char* target;
        const char* line;  // "" : the rewarded video's overlay shows instead
    } cases[] = {
        {"DevTools/AdTests/BannerButton", "Show Bottomm Banner"},
        {"DevTools/AdTests/InterstitialButton", "Show Interstitial"},
        {"DevTools/AdTests/RewardButton", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // A new launch for each target, so an overlay or a log line from one case cannot satisfy
        // the next.
        DevRun dev;
        dev.driver().Wait(1.0);  // the placements have loaded
        // The launch may already have logged the same line, so the tap is judged by an increase of
        // exactly one.
        const size_t before = *c.line ? gametest::GameHarness::CountLog(c.line) : 0;
        // Without this check, an overlay already open would pass for the result of the tap.
        ASSERT_EQ(nullptr, dev.Find("AdOverlay"));
        ASSERT_EQ("", dev.driver().Execute(std::string("tap ") + c.target));
        dev.driver().Wait(0.1);
        if (*c.line)
            EXPECT_EQ(before + 1, gametest::GameHarness::CountLog(c.line));
        else
            EXPECT_NE(nullptr, dev.Find("AdOverlay"));
    }
}

TEST(DevToolsTest, ThePositionLoggerWritesFourLinesEveryFrame) {
    DevRun dev;
    eng::GameObject* logger = dev.Find("DevTools/PositionLog");
    ASSERT_NE(nullptr, logger);
    // The parent is moved so the two positions differ: (10, 20, 0) plus the local (1, 2, 3) gives
    // (11, 22, 3).
    dev.Find("DevTools")->transform()->SetLocalPosition({10, 20, 0});
    logger->transform()->SetLocalPosition({1, 2, 3});
    eng::Log::ClearCapture();
    // Takes the logger to be the last component on its object; adding another after it would
    // enable the wrong one.
    logger->components().back()->SetEnabled(true);
    dev.engine().Frame();
    dev.engine().Frame();
    std::vector<std::string> lines;
    // Keeps headings and coordinate lines only, so other output during the frames does not matter.
    for (auto& e : eng::Log::Captured())
        if (e.text.rfind("-- ", 0) == 0 || e.text.rfind("(", 0) == 0) lines.push_back(e.text);
    const std::vector<std::string> frame = {"-- PositionLog : transform.position --", "(11.00, 22.00, 3.00)",
                                            "-- PositionLog : transform.localPosition --",
                                            "(1.00, 2.00, 3.00)"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    // Comparing the whole list checks the order as well, and that two frames give eight lines and
    // no more.
    EXPECT_EQ(twice, lines);
}

}  // namespace
}  // namespace Trevalo::Scripts::Tool
