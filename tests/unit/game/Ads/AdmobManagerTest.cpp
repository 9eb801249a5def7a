// The ad manager's start-up, ad unit ids, banners, interstitial and dialogs on the simulated
// network.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/SimulatedBannerAd.h"
#include "engine/ads/SimulatedFullScreenAd.h"
#include "engine/render/RenderSystem.h"
#include "unit/game/Ads/AdsHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {
namespace {

using Strings = std::vector<std::string>;

// The cast to a reference throws std::bad_cast for another banner type instead of yielding null.
// The pointer itself must not be null, so callers assert that first. The result refers into the ad
// and is good only while the ad lives.
const std::string& IdOf(const std::shared_ptr<eng::BannerAd>& b) {
    return dynamic_cast<eng::SimulatedBannerAd&>(*b).adUnitId();
}
const std::string& IdOf(const std::shared_ptr<eng::InterstitialAd>& i) {
    return dynamic_cast<eng::SimulatedInterstitialAd&>(*i).adUnitId();
}

TEST(AdmobManagerTest, EveryLoadUsesTheIdOfItsPlacementAndErrorTestWins) {
    const std::string bannerTest = "ca-app-pub-3940256099942544/6300978111";
    const std::string interstitialTest = "ca-app-pub-3940256099942544/1033173712";
    const std::string videoTest = "ca-app-pub-3940256099942544/5224354917";
    struct Case {
        bool loadErrorTest, test;
        std::string top, bottom, interstitial, video;
    };
    // With both switches off each placement has an id of its own. _isTest gives both banners the
    // same id, and _isLoadErrorTest overrides it: the last two rows expect the same ids whether
    // _isTest is on or not.
    const Case cases[] = {
        {false, false, "fixture-top-banner", "fixture-bottom-banner", "fixture-interstitial", "fixture-rewarded"},
        {false, true, bannerTest, bannerTest, interstitialTest, videoTest},
        {true, false, "error_test", "error_test", "error_test", "error_test"},
        {true, true, "error_test", "error_test", "error_test", "error_test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("_isLoadErrorTest ") + (c.loadErrorTest ? "on" : "off") + ", _isTest " +
                     (c.test ? "on" : "off"));
        // Each case needs a fresh manager with its switches set before the first frame, because
        // the ads are created with their ids during the two frames that follow.
        AdsHarness a;
        a.m->_isLoadErrorTest = c.loadErrorTest;
        a.m->_isTest = c.test;
        a.m->_doUseTopBanner = true;
        a.Frames(2);
        ASSERT_TRUE(a.m->topBanner && a.m->bottomBanner && a.m->interstitial && a.m->rewardedAd);
        EXPECT_EQ(c.top, IdOf(a.m->topBanner));
        EXPECT_EQ(c.bottom, IdOf(a.m->bottomBanner));
        EXPECT_EQ(c.interstitial, IdOf(a.m->interstitial));
        // The rewarded id is read from the manager's own field, not from the ad object as for the
        // other three.
        EXPECT_EQ(c.video, a.m->videoId);
        // One second is long enough for the loads to answer and shorter than the retry waits (3 s
        // for the video, 10 s for the interstitial), so a failing placement has logged exactly one
        // failure.
        a.Wait(1);
        bool fails = c.loadErrorTest;
        EXPECT_EQ(fails ? 1u : 0u, AdsHarness::Count("Interstitial ad failed to load"));
        EXPECT_EQ(fails ? 1u : 0u, AdsHarness::Count("Reward ad failed to load: Invalid request", true));
        EXPECT_EQ(!fails, a.m->rewardedAd->IsLoaded());
    }
}

TEST(AdmobManagerTest, StartUpLogsTheAdapterMapThenRequestsThePlacementsAndShowsTheBanner) {
    AdsHarness a;
    a.m->InitMobileAds(3);  // a second initialisation, as after a tracking-consent answer
    a.Frames(2);
    EXPECT_EQ(1u, AdsHarness::Count("ATT最新状況 --> 3"));
    auto lines = AdsHarness::Sequence({"map", "{", "---", "Adapter:", "RequestRewardBasedVideo"});
    // Without this check, resize would pad a shorter list with empty strings. The request as fifth
    // line shows that loading starts after the adapters have been listed.
    ASSERT_GE(lines.size(), 5u);
    lines.resize(5);  // the first initialisation's answer
    EXPECT_EQ(Strings({"map", "{eng.SimulatedAdNetwork: Ready}", "-----------------------------",
                       "Adapter: eng.SimulatedAdNetwork is initialized.", "RequestRewardBasedVideo"}),
              lines);
    a.Wait(1);
    EXPECT_EQ(1u, AdsHarness::Count("Show Bottomm Banner"));  // the banner loaded once, after the last request
    eng::Rect r;
    ASSERT_TRUE(a.engine().render().ScreenRectOf(a.engine().FindByPath("AdBanner_Bottom/Strip"), r));
    // The strip starts at y 1750 and is 170 high, so it ends at 1920, and it spans the full 1080
    // from x 0.
    EXPECT_EQ((eng::Rect{0, 1750, 1080, 170}), r);  // the banner band
    EXPECT_FALSE(a.Exists("AdBanner_Top"));

    // The manager and its banner stay through scene loads.
    a.engine().LoadScene("Next");
    a.Frames(1);
    EXPECT_EQ(a.m, AdmobManager::Instance());
    EXPECT_TRUE(a.Exists("AdBanner_Bottom/Strip"));
}

TEST(AdmobManagerTest, AnAdapterThatIsNotReadyIsLoggedSo) {
    AdsHarness a;
    // The network has to be off before the first frame, since the adapter's state is logged during
    // start-up.
    a.SetReachable(false);
    a.Frames(2);
    EXPECT_EQ(1u, AdsHarness::Count("Adapter: eng.SimulatedAdNetwork not ready."));
}

TEST(AdmobManagerTest, BannerOperationsRejectAnUnknownPositionAndActOnTheirBanner) {
    AdsHarness a;
    a.Wait(1);
    // A value that all three operations refuse with std::out_of_range, whose text is just the
    // parameter's name.
    const BannerPos bad = static_cast<BannerPos>(2);
    for (auto op : {&AdmobManager::ShowBanner, &AdmobManager::BannerViewHide, &AdmobManager::BannerDestory}) {
        try {
            (a.m->*op)(bad);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ("bannerPos", e.what());
        }
    }
    a.m->BannerViewHide(BannerPos::Top);  // no top banner: only the line
    a.m->BannerViewHide(BannerPos::Bottom);
    EXPECT_FALSE(a.m->bottomBanner->IsShowing());
    a.m->ShowBanner(BannerPos::Bottom);
    EXPECT_TRUE(a.m->bottomBanner->IsShowing());
    a.m->BannerDestory(BannerPos::Bottom);
    // The banner's scene object is looked up after a further frame, not straight after the call.
    a.Frames(1);
    EXPECT_EQ(nullptr, a.m->bottomBanner);
    EXPECT_FALSE(a.Exists("AdBanner_Bottom"));
    // Three lines come from the refused position, the absent top banner and the bottom banner; the
    // two destroy lines below come from the refused call and the bottom one. The line is thus
    // written before the position is checked.
    EXPECT_EQ(3u, AdsHarness::Count("Hide Banner"));  // the failed call logs too
    EXPECT_EQ(2u, AdsHarness::Count("Destroy Banner"));
}

TEST(AdmobManagerTest, ShowingTheInterstitialWhileItLoadsAsksForNoSecondLoad) {
    AdsHarness a;
    // Two frames are enough to start the load but not to finish it, which the assertion on
    // isLoadingInterstitial confirms.
    a.Frames(2);
    auto loading = a.m->interstitial;
    ASSERT_TRUE(a.m->isLoadingInterstitial);
    a.m->InterstitialShow();
    EXPECT_EQ(1u, AdsHarness::Count("Can't Show Interstitial"));
    // A second request would have put a new ad object in place of this one. The single success
    // line after the wait confirms that one load ran.
    EXPECT_EQ(loading, a.m->interstitial);
    a.Wait(1);
    EXPECT_EQ(1u, AdsHarness::Count("Interstitial ad succeed to load"));
    EXPECT_FALSE(a.m->isLoadingInterstitial);
}

TEST(AdmobManagerTest, AClosedInterstitialResumesTheMusicAndIsReplacedAtOnce) {
    AdsHarness a;
    a.Wait(1);
    // Holding the shared pointer keeps the old ad alive, so its replacement cannot get the same
    // address and the comparison below stays meaningful.
    auto shown = a.m->interstitial;
    a.m->InterstitialShow();
    EXPECT_EQ(1u, AdsHarness::Count("Show Interstitial"));
    EXPECT_FALSE(a.MusicPlaying());
    EXPECT_EQ(1u, AdsHarness::Count("Interstitial ad opened"));
    EXPECT_TRUE(a.m->isWatchingAd);
    a.Frames(200);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    // Taken after the tap and before the next frame. If the tap falls in frame 260, the manager's
    // close line must carry frame 261.
    int64_t closedAt = a.frame();
    a.Frames(1);
    EXPECT_EQ(closedAt + 1, AdsHarness::Lines("Close Interstitial").at(0).frame);
    // The order matters as well as the lines: the music resumes before the old interstitial is
    // destroyed.
    EXPECT_EQ(Strings({"Close Interstitial", "BGMPlay", "Destroy Interstitial"}),
              AdsHarness::Sequence({"Close Interstitial", "BGMPlay", "Destroy Interstitial"}));
    EXPECT_TRUE(a.MusicPlaying());
    EXPECT_NE(shown, a.m->interstitial);
    EXPECT_TRUE(a.m->isLoadingInterstitial);  // the next one, at once
    a.Wait(1);
    EXPECT_TRUE(a.m->interstitial->IsLoaded());
}

// A show that cannot play is the interstitial's last event: nothing may stay held for a close that
// never comes, the music comes back once no ad of ours is on screen, and the next return to the
// game has a new interstitial to show.
TEST(AdmobManagerTest, AnInterstitialThatFailsToShowIsReplacedAndLeavesNothingHeld) {
    struct Case {
        const char* name;
        bool videoOpen;  // a rewarded video is on screen: the interstitial cannot show over it
        const char* why;
    };
    // The two cases fail for different reasons: one by an outcome scripted for the interstitial,
    // the other because a rewarded video already fills the screen. Each reason must appear in the
    // log line.
    for (const Case c : {Case{"the network cannot play it", false, "The ad could not be played (scripted failure)."},
                         Case{"a video is on screen", true, "Another full-screen ad is showing."}}) {
        SCOPED_TRACE(c.name);
        AdsHarness a;
        a.Wait(1);
        auto failing = a.m->interstitial;
        ASSERT_TRUE(failing->IsLoaded());
        if (c.videoOpen) {
            a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
            a.Frames(30);
            ASSERT_TRUE(a.Exists("AdOverlay"));
        } else {
            a.net().QueueOutcome(eng::AdOutcome::ShowFail, eng::AdFormat::Interstitial);
        }
        a.m->InterstitialShow();
        a.Frames(2);
        EXPECT_EQ(1u, AdsHarness::Count(std::string("Interstitial ad failed to show: ") + c.why));
        // In the first case the music must be back already. In the second the video is still on
        // screen, so it stays silent until that video is closed below.
        EXPECT_EQ(!c.videoOpen, a.MusicPlaying());
        EXPECT_NE(failing, a.m->interstitial);
        EXPECT_TRUE(a.m->isLoadingInterstitial);
        if (c.videoOpen) {
            ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
            a.Frames(2);
            EXPECT_TRUE(a.MusicPlaying());
        }
        // Gives the replacement time to load, so that the next show succeeds.
        a.Wait(1);
        a.m->InterstitialShow();  // the next return to the game
        EXPECT_TRUE(a.Exists("AdOverlay"));
        EXPECT_EQ(0u, AdsHarness::Count("Can't Show Interstitial"));
        // Handlers of a replaced ad may be kept for a while, as for a video replaced during play;
        // after a failed show none may remain.
        EXPECT_EQ(0u, a.m->RetiredHandlerSetCount());
    }
}

TEST(AdmobManagerTest, AnInterstitialThatFailsToLoadIsRetriedEveryTenSeconds) {
    AdsHarness a;
    a.SetReachable(false);
    // With about 0.5 s of latency per load, the failures fall near 0.5, 11 and 21.5 s, so 25 s
    // holds three and the fourth would come near 32 s.
    a.Wait(25);
    auto failures = AdsHarness::Lines("Interstitial ad failed to load");
    ASSERT_EQ(3u, failures.size());
    EXPECT_NEAR(10.5, failures[1].gameTime - failures[0].gameTime, 0.05);  // 10 s, then the load's latency
    a.SetReachable(true);
    // The retry pending since about 21.5 s starts near 31.5 s, inside this wait that ends at 35 s,
    // and now succeeds.
    a.Wait(10);
    EXPECT_TRUE(a.m->interstitial->IsLoaded());
    EXPECT_EQ(1u, AdsHarness::Count("Interstitial ad succeed to load"));
}

TEST(AdmobManagerTest, ErrorTestShowsNoBannerAndNoInterstitial) {
    AdsHarness a;
    a.m->_isErrorTest = true;
    a.m->_doUseVideo = false;
    a.Wait(1);
    EXPECT_EQ(1u, AdsHarness::Count("Bottom Banner ad failed to load: "));
    EXPECT_FALSE(a.Exists("AdBanner_Bottom"));
    a.m->InterstitialShow();
    // In this mode the call returns without logging either outcome. The counts are unsigned, so
    // their sum is zero only if both are.
    EXPECT_EQ(0u, AdsHarness::Count("Show Interstitial") + AdsHarness::Count("Can't Show Interstitial"));
    EXPECT_FALSE(a.Exists("AdOverlay"));
}

TEST(AdmobManagerTest, EachDialogExistsOnceHoweverOftenItIsAskedFor) {
    AdsHarness a;
    struct Kind {
        void (AdmobManager::*display)();
        const char* tag;
        const char* line;
    };
    // The member pointers let one loop body drive all three dialogs; each row pairs a display
    // method with the tag that finds its dialog and the line it logs.
    const Kind kinds[] = {
        {&AdmobManager::DisplayAdLoadingCanvas, "AdLoadingCanvas", "広告読み込み中ダイアログ表示"},
        {&AdmobManager::DisplayNetworkErrorCanvas, "NetworkErrorCanvas", "ネットワークに接続して下さいダイアログ表示"},
        {&AdmobManager::DisplayFailedToGetAdCanvas, "FailedToGetAdCanvas", "動画広告取得失敗ダイアログ表示"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.tag);
        (a.m->*k.display)();
        a.Frames(1);
        (a.m->*k.display)();
        EXPECT_EQ(1u, a.engine().FindGameObjectsWithTag(k.tag).size());
        // The line counts requests, not dialogs: two calls log twice while one object exists.
        EXPECT_EQ(2u, AdsHarness::Count(k.line));
    }
}

TEST(AdmobManagerTest, ADisplayRequestWhileTheLoadingDialogHidesFindsItAndNoneRemains) {
    AdsHarness a;
    a.m->DeleteAdLoadingCanvas();  // none: only the line
    EXPECT_EQ(1u, AdsHarness::Count("広告読み込み中ダイアログ削除"));
    a.m->DisplayAdLoadingCanvas();
    a.Wait(0.3);  // shown
    eng::GameObject* dialog = a.engine().FindWithTag("AdLoadingCanvas");
    ASSERT_NE(nullptr, dialog);
    a.m->DeleteAdLoadingCanvas();
    // A few frames into the hiding animation the dialog still exists, which is the moment the next
    // request has to meet.
    a.Frames(3);
    a.m->DisplayAdLoadingCanvas();
    auto found = a.engine().FindGameObjectsWithTag("AdLoadingCanvas");
    ASSERT_EQ(1u, found.size());
    // The same object must be found, not a new one that replaced it.
    EXPECT_EQ(dialog, found[0]);
    // The hide already under way runs to its end despite the second request, so the dialog is gone
    // after this wait.
    a.Wait(0.3);
    EXPECT_TRUE(a.engine().FindGameObjectsWithTag("AdLoadingCanvas").empty());
}

TEST(AdmobManagerTest, ThePlayerClosesAnErrorDialogWithItsButtonAndNothingElseHappens) {
    AdsHarness a;
    a.Wait(1);
    for (auto display : {&AdmobManager::DisplayNetworkErrorCanvas, &AdmobManager::DisplayFailedToGetAdCanvas}) {
        (a.m->*display)();
        a.Wait(0.3);  // the showing animation holds the input lock
        // The member pointer tells which dialog is open and so which button to tap.
        const char* path = display == &AdmobManager::DisplayNetworkErrorCanvas ? "NetworkErrorCanvas/Panel/CloseButton"
                                                                             : "FailedToGetAdCanvas/Panel/CloseButton";
        // Start-up has already logged a preload request. Clearing the capture makes the count
        // below cover just what follows the tap.
        eng::Log::ClearCapture();
        ASSERT_TRUE(a.Tap(path)) << path;
        EXPECT_TRUE(a.Exists(path));  // hiding
        a.Wait(0.5);
        EXPECT_FALSE(a.Exists(path));
        EXPECT_EQ(0u, AdsHarness::Count("RequestRewardBasedVideo"));
    }
    // Closing an error dialog is no answer to a video request, so listeners hear neither a failure
    // nor a close.
    EXPECT_TRUE(a.publications.empty());
}

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
