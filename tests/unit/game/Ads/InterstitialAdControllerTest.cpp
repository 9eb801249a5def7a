// The interstitial shown on a return to the foreground, with the simulated network's own pause and
// resume notices around full-screen ads.
#include <gtest/gtest.h>

#include <string>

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
    // The one after a closed interstitial is made as the closed one is freed, often at its address:
    // the closed one's last step must not take it for its own and let go of its handlers.
    for (int earlier : {0, 1}) {
        SCOPED_TRACE(std::to_string(earlier) + " interstitials shown and closed before");
        AdsHarness a;
        a.Wait(1);
        for (int i = 0; i < earlier; ++i) {
            a.engine().NotifyPause(false);
            a.Frames(1);
            ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
            a.Wait(1);  // its resume shows nothing; the next one loads
        }
        a.engine().NotifyPause(false);
        ASSERT_TRUE(a.Exists("AdOverlay"));
        a.Frames(1);
        // Two trips out of the game while the ad shows: the first clears isWatchingAd, the second
        // asks for an interstitial, finds none loaded and starts a new one.
        for (int i = 0; i < 2; ++i) {
            a.engine().NotifyPause(true);
            a.engine().NotifyPause(false);
        }
        EXPECT_EQ(1u, AdsHarness::Count("Can't Show Interstitial"));
        EXPECT_FALSE(a.MusicPlaying());
        ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
        a.Frames(1);
        EXPECT_FALSE(a.Exists("AdOverlay"));
        EXPECT_EQ(static_cast<size_t>(earlier) + 1, AdsHarness::Count("Close Interstitial"));
        EXPECT_TRUE(a.MusicPlaying());
        EXPECT_EQ(0u, a.m->RetiredHandlerSetCount());
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
