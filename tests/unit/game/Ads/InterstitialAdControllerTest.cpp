// The interstitial shown on a return to the foreground, with the simulated network's own pause and
// resume notices around full-screen ads.
#include <gtest/gtest.h>

#include "unit/game/Ads/AdsHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {
namespace {

TEST(InterstitialAdControllerTest, APauseIsOnlyLogged) {
    AdsHarness a;
    a.Wait(1);
    a.engine().NotifyPause(true);
    EXPECT_EQ(1u, AdsHarness::Count("pauseStatus : True"));
    EXPECT_EQ(0u, AdsHarness::Count("Show Interstitial") + AdsHarness::Count("Can't Show Interstitial"));
    EXPECT_FALSE(a.Exists("AdOverlay"));
}

TEST(InterstitialAdControllerTest, AResumeThatEndsAnAdShowsNothingAndTheNextResumeShowsTheInterstitial) {
    AdsHarness a;
    a.Wait(1);
    a.WatchPreloadedVideoToTheEnd(RewardTargetType::WatchHint);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.Frames(1);  // the video's screen goes: the game resumes
    EXPECT_EQ(1u, AdsHarness::Count("pauseStatus : False"));
    EXPECT_FALSE(a.m->isWatchingAd);
    EXPECT_EQ(0u, AdsHarness::Count("Show Interstitial"));
    EXPECT_FALSE(a.Exists("AdOverlay"));

    a.engine().NotifyPause(true);  // the player leaves the game and comes back
    a.engine().NotifyPause(false);
    EXPECT_EQ(1u, AdsHarness::Count("Show Interstitial"));
    EXPECT_TRUE(a.Exists("AdOverlay"));
}

TEST(InterstitialAdControllerTest, AnInterstitialReplacedWhileItShowsStillResumesTheMusicWhenClosed) {
    AdsHarness a;
    a.Wait(1);
    a.engine().NotifyPause(false);
    ASSERT_TRUE(a.Exists("AdOverlay"));
    a.Frames(1);
    // Two trips out of the game while the ad shows: the first clears isWatchingAd, the second asks
    // for an interstitial, finds none loaded and starts a new one.
    for (int i = 0; i < 2; ++i) {
        a.engine().NotifyPause(true);
        a.engine().NotifyPause(false);
    }
    EXPECT_EQ(1u, AdsHarness::Count("Can't Show Interstitial"));
    EXPECT_FALSE(a.MusicPlaying());
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.Frames(1);
    EXPECT_EQ(1u, AdsHarness::Count("Close Interstitial"));
    EXPECT_TRUE(a.MusicPlaying());
}

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
