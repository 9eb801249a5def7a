// The ad manager with the SDK's events delivered on its worker thread while the main loop runs on
// (as with a real SDK): the outcomes and their order stay the same. This is the case
// ThreadSanitizer watches (tests/CMakeLists.txt, ads_tsan_tests).
//
// Game time runs far faster than real time here, so no bound counts frames against the worker:
// before each frame the test waits for the worker's own "delivered" signal (a generous real-time
// bound is only a safety net against a deadlock), and the frames an event lands in never depend
// on how busy the machine is.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "unit/game/Ads/AdsHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {
namespace {

class AdmobManagerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto settings = a.engine().settings();
        settings["ads"]["waitForEvents"] = false;
        a.engine().SetSettings(settings);
    }
    // Waits until the worker has delivered everything handed to it so far.
    bool Delivered() {
        bool ok = a.net().WaitForDelivery();
        EXPECT_TRUE(ok) << "the SDK's worker delivered nothing for a minute: deadlock?\n" << Dump();
        return ok;
    }
    // Runs frames until `done` holds, each after the worker has delivered what it holds; false
    // after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0;; ++i) {
            if (!Delivered()) return false;
            if (done()) return true;
            if (i == maxFrames) return false;
            a.Frames(1);
        }
    }
    // `frames` frames, each after the worker has delivered what it holds.
    void Run(int frames) {
        for (int i = 0; i < frames && Delivered(); ++i) a.Frames(1);
        Delivered();
    }
    std::vector<std::string> Published() {
        std::vector<std::string> out;
        for (auto& p : a.publications) out.push_back(p.what);
        return out;
    }

    std::string Dump() {
        std::string s;
        for (auto& e : eng::Log::Captured()) s += eng::Log::Format(e) + "\n";
        for (auto& p : a.publications) s += p.what + "@" + std::to_string(p.frame) + "\n";
        return s;
    }
    AdsHarness a;
};

TEST_F(AdmobManagerThreadTest, AVideoIsPreloadedWatchedClosedAndPreloadedAgain) {
    ASSERT_TRUE(
        RunUntil([&] { return a.m->rewardedAd && a.m->rewardedAd->IsLoaded() && !a.m->isLoadingReward; }));
    a.m->RewardBasedVideoShow(RewardTargetType::WatchAnswer);
    ASSERT_TRUE(RunUntil([&] { return !a.publications.empty(); }));
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    ASSERT_TRUE(RunUntil([&] { return a.publications.size() == 2 && a.m->isLoadingReward; })) << Dump();
    EXPECT_EQ(std::vector<std::string>({"reward WatchAnswer", "close"}), Published());
    ASSERT_TRUE(RunUntil([&] { return a.m->rewardedAd->IsLoaded() && !a.m->isLoadingReward; }));
    ASSERT_TRUE(RunUntil([&] { return AdsHarness::Count("pauseStatus : False") == 1; }));
    EXPECT_FALSE(a.m->isWatchingAd);
}

TEST_F(AdmobManagerThreadTest, ThreeFailedLoadsEndInOneFailurePublication) {
    a.m->_doUseVideo = false;
    Run(3);
    for (int i = 0; i < 3; ++i) a.net().QueueOutcome(eng::AdOutcome::LoadFail, eng::AdFormat::Rewarded);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    ASSERT_TRUE(RunUntil([&] { return !a.publications.empty(); }));
    Run(300);
    EXPECT_EQ(std::vector<std::string>{"fail"}, Published());
    EXPECT_TRUE(a.Exists("FailedToGetAdCanvas"));
    EXPECT_FALSE(a.m->doDisplayLoadingRewardedAd);
}

TEST_F(AdmobManagerThreadTest, AnInterstitialShownOnResumeIsClosedAndReplaced) {
    ASSERT_TRUE(RunUntil([&] { return a.m->interstitial && a.m->interstitial->IsLoaded(); }));
    auto shown = a.m->interstitial;
    a.engine().NotifyPause(true);
    a.engine().NotifyPause(false);
    ASSERT_TRUE(RunUntil([&] { return a.m->isWatchingAd.load(); }));
    Run(2);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    ASSERT_TRUE(RunUntil([&] { return a.m->interstitial != shown && a.m->interstitial->IsLoaded(); }));
    EXPECT_TRUE(a.MusicPlaying());
    EXPECT_EQ(1u, AdsHarness::Count("Close Interstitial"));
}

TEST_F(AdmobManagerThreadTest,
       ARewardAndCloseHeardAfterTheNextRequestKeepTheirTypeAndLeaveThatRequestWaiting) {
    ASSERT_TRUE(
        RunUntil([&] { return a.m->rewardedAd && a.m->rewardedAd->IsLoaded() && !a.m->isLoadingReward; }));
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    Run(2);
    // The SDK's thread is held up: the reward and the close come only after the player has asked
    // for an answer, the video's overlay being gone by then. (No waiting for the worker while it is
    // held: these frames run on regardless, as the game's would.)
    std::atomic<bool> release{false};
    a.net().Deliver([&] {
        while (!release) std::this_thread::yield();
    });
    a.Frames(301);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.m->RewardBasedVideoShow(RewardTargetType::WatchAnswer);
    ASSERT_TRUE(a.Exists("AdLoadingCanvas"));
    release = true;
    ASSERT_TRUE(RunUntil([&] { return a.Exists("AdOverlay"); })) << Dump();  // the answer's video
    EXPECT_EQ(std::vector<std::string>({"reward WatchHint", "close"}), Published());
    Run(301);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    ASSERT_TRUE(RunUntil([&] { return a.publications.size() == 4; })) << Dump();
    EXPECT_EQ(std::vector<std::string>({"reward WatchHint", "close", "reward WatchAnswer", "close"}),
              Published());
    Run(60);
    EXPECT_FALSE(a.Exists("AdLoadingCanvas"));
    EXPECT_FALSE(a.Exists("AdOverlay"));
}

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
