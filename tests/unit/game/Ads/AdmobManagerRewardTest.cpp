// The rewarded-video flow of the ad manager on the simulated network: the player's request, the
// retries, the dialogs, and the publications one frame after the SDK's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/game/Ads/AdsHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {
namespace {

using Strings = std::vector<std::string>;

TEST(AdmobManagerRewardTest, WithoutNetworkThePlayerGetsTheNetworkErrorDialogAndNoLoad) {
    AdsHarness a;
    a.m->_doUseVideo = false;
    a.SetReachable(false);
    a.Frames(5);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    EXPECT_EQ(Strings({"Didn't Load Reward Ad... Requesting...", "Network is not reachable",
                       "ネットワークに接続して下さいダイアログ表示"}),
              AdsHarness::Sequence({"Didn't Load", "Network is", "ネットワーク", "RequestRewardBasedVideo", "広告"}));
    EXPECT_TRUE(a.Exists("NetworkErrorCanvas"));
    EXPECT_FALSE(a.m->doDisplayLoadingRewardedAd);
    EXPECT_EQ(0, a.m->retryCountOfRewardLoading);
    a.Wait(10);
    EXPECT_EQ(nullptr, a.m->rewardedAd);
    EXPECT_EQ(0u, AdsHarness::Count("RequestRewardBasedVideo"));
    EXPECT_TRUE(a.publications.empty());
}

TEST(AdmobManagerRewardTest, APreloadWithoutNetworkTriesThreeTimesThreeSecondsApartThenWaitsForThePlayer) {
    AdsHarness a;
    a.SetReachable(false);
    a.Wait(20);
    auto requests = AdsHarness::Lines("RequestRewardBasedVideo");
    auto failures = AdsHarness::Lines("Reward ad failed to load: Network error", true);
    ASSERT_EQ(3u, requests.size());
    ASSERT_EQ(3u, failures.size());
    for (size_t i = 0; i < 2; ++i) {
        double gap = requests[i + 1].gameTime - failures[i].gameTime;
        EXPECT_GE(gap, 3.0);
        EXPECT_LT(gap, 3.05);  // the next frame, then the 3 s timed call
    }
    EXPECT_EQ(1u, AdsHarness::Count("No more retry"));
    EXPECT_EQ(0, a.m->retryCountOfRewardLoading);
    EXPECT_TRUE(a.publications.empty());  // nobody was waiting

    // The player's request starts loading again, and the video plays.
    a.SetReachable(true);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    a.Wait(1);
    EXPECT_TRUE(a.Exists("AdOverlay"));
}

TEST(AdmobManagerRewardTest, ThreeFailedLoadsKeepTheLoadingDialogUpThenGiveTheFailedDialogAndOneFailure) {
    AdsHarness a;
    a.m->_doUseVideo = false;
    a.Frames(3);
    for (int i = 0; i < 3; ++i) a.net().QueueOutcome(eng::AdOutcome::LoadFail, eng::AdFormat::Rewarded);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchAnswer);
    int frames = 0;
    while (!a.Exists("FailedToGetAdCanvas") && frames < 1200) {
        ASSERT_EQ(1u, a.engine().FindGameObjectsWithTag("AdLoadingCanvas").size()) << "frame " << a.frame();
        a.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(a.Exists("FailedToGetAdCanvas"));
    // Three attempts, two 3 s waits between them.
    EXPECT_GT(frames, 6.5 * 60);
    EXPECT_EQ(3u, AdsHarness::Count("RequestRewardBasedVideo"));
    EXPECT_EQ(1u, AdsHarness::Count("No more retry"));
    a.Wait(0.3);
    EXPECT_FALSE(a.Exists("AdLoadingCanvas"));  // hidden and gone
    a.Wait(10);
    ASSERT_EQ(1u, a.publications.size());
    EXPECT_EQ("fail", a.publications[0].what);
    EXPECT_EQ(0, a.m->retryCountOfRewardLoading);
    EXPECT_FALSE(a.m->doDisplayLoadingRewardedAd);
}

TEST(AdmobManagerRewardTest, ARetryCountLeftAtOneLeavesTheWaitingPlayerOneRetry) {
    AdsHarness a;
    a.m->_doUseVideo = false;
    a.Frames(3);
    // A preload fails once and its retry succeeds: the count stays at 1.
    a.net().QueueOutcome(eng::AdOutcome::LoadFail, eng::AdFormat::Rewarded);
    a.m->RequestRewardBasedVideo();
    a.Wait(5);
    ASSERT_TRUE(a.m->rewardedAd && a.m->rewardedAd->IsLoaded());
    EXPECT_EQ(1, a.m->retryCountOfRewardLoading);

    // The video is watched and closed; the next preload is in flight when the player asks again,
    // and it and every later load fail.
    a.WatchPreloadedVideoToTheEnd(RewardTargetType::WatchHint);
    for (int i = 0; i < 3; ++i) a.net().QueueOutcome(eng::AdOutcome::LoadFail, eng::AdFormat::Rewarded);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.Frames(1);
    ASSERT_TRUE(a.m->isLoadingReward);
    eng::Log::ClearCapture();
    a.m->RewardBasedVideoShow(RewardTargetType::WatchAnswer);
    a.Wait(10);
    EXPECT_EQ(2u, AdsHarness::Count("Reward ad failed to load: ", true));  // the load in flight and one retry
    EXPECT_EQ(1u, AdsHarness::Count("No more retry"));
    EXPECT_TRUE(a.Exists("FailedToGetAdCanvas"));
    EXPECT_EQ(1u, a.net().queuedOutcomes().size());  // the third failure was never asked for
}

TEST(AdmobManagerRewardTest, RewardAndClosePublishAFrameAfterTheirEventsThenTheNextVideoPreloads) {
    AdsHarness a;
    a.Wait(1);
    ASSERT_TRUE(a.m->rewardedAd && a.m->rewardedAd->IsLoaded());
    // The SDK's own events as the game hears them, on the SDK's thread, stamped with their frame.
    std::vector<eng::AdConnection> probes;
    probes.push_back(a.m->rewardedAd->onUserEarnedReward.Subscribe([](const eng::AdReward&) { eng::Log::Info("sdk: reward"); }));
    probes.push_back(a.m->rewardedAd->onClosed.Subscribe([] { eng::Log::Info("sdk: closed"); }));
    EXPECT_TRUE(a.MusicPlaying());

    a.m->RewardBasedVideoShow(RewardTargetType::WatchAnswer);
    a.Frames(1);
    EXPECT_FALSE(a.MusicPlaying());
    EXPECT_TRUE(a.m->isWatchingAd);
    a.Frames(300);
    auto reward = AdsHarness::Lines("sdk: reward");
    ASSERT_EQ(1u, reward.size());
    ASSERT_EQ(1u, a.publications.size());
    EXPECT_EQ("reward WatchAnswer", a.publications[0].what);
    EXPECT_EQ(reward[0].frame + 1, a.publications[0].frame);

    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.Frames(1);
    auto closed = AdsHarness::Lines("sdk: closed");
    ASSERT_EQ(1u, closed.size());
    ASSERT_EQ(2u, a.publications.size());
    EXPECT_EQ("close", a.publications[1].what);
    EXPECT_EQ(closed[0].frame + 1, a.publications[1].frame);
    EXPECT_TRUE(a.MusicPlaying());
    EXPECT_TRUE(a.m->isLoadingReward);  // the next video
    EXPECT_EQ(closed[0].frame + 1, AdsHarness::Lines("RequestRewardBasedVideo").back().frame);
    EXPECT_FALSE(a.m->doDisplayLoadingRewardedAd);
}

TEST(AdmobManagerRewardTest, ClosingTheVideoEarlyPublishesOnlyTheClose) {
    AdsHarness a;
    a.Wait(1);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    a.Frames(120);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.Wait(6);
    ASSERT_EQ(1u, a.publications.size());
    EXPECT_EQ("close", a.publications[0].what);
    EXPECT_EQ(0u, AdsHarness::Count("Finish reward ad"));
}

TEST(AdmobManagerRewardTest, AVideoThatFailsToShowIsReloadedAndStillShownToTheWaitingPlayer) {
    AdsHarness a;
    a.Wait(1);
    a.net().QueueOutcome(eng::AdOutcome::ShowFail, eng::AdFormat::Rewarded);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    a.Frames(1);
    EXPECT_EQ(1u, AdsHarness::Count("Reward ad failed to Show: The ad could not be played", true));
    EXPECT_TRUE(a.MusicPlaying());
    EXPECT_TRUE(a.Exists("AdLoadingCanvas"));
    EXPECT_TRUE(a.m->doDisplayLoadingRewardedAd);
    a.Wait(1);
    EXPECT_TRUE(a.Exists("AdOverlay"));
    EXPECT_FALSE(a.Exists("AdLoadingCanvas"));
    a.Frames(300);
    ASSERT_EQ(1u, a.publications.size());
    EXPECT_EQ("reward WatchHint", a.publications[0].what);
}

TEST(AdmobManagerRewardTest, ErrorTestRunsThePlayersWholeFailurePathWithoutTheSdk) {
    AdsHarness a;
    a.m->_isErrorTest = true;
    a.m->_doUseVideo = false;
    a.Frames(3);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    a.Wait(10);
    EXPECT_EQ(Strings({"Reward ad failed to Show: ", "広告読み込み中ダイアログ表示", "RequestRewardBasedVideo",
                       "Reward ad failed to load: ", "広告読み込み中ダイアログ表示", "RequestRewardBasedVideo",
                       "Reward ad failed to load: ", "広告読み込み中ダイアログ表示", "RequestRewardBasedVideo",
                       "Reward ad failed to load: ", "No more retry", "広告読み込み中ダイアログ削除",
                       "動画広告取得失敗ダイアログ表示"}),
              AdsHarness::Sequence({"Reward ad", "RequestRewardBasedVideo", "No more retry", "広告", "動画"}));
    EXPECT_EQ(nullptr, a.m->rewardedAd);  // the SDK was never asked
    ASSERT_EQ(1u, a.publications.size());
    EXPECT_EQ("fail", a.publications[0].what);
    EXPECT_TRUE(a.Exists("FailedToGetAdCanvas"));
}

TEST(AdmobManagerRewardTest, AVideoReplacedByARetryWhileItPlaysStillRewardsAndCloses) {
    AdsHarness a;
    a.Wait(1);
    a.m->RewardBasedVideoShow(RewardTargetType::ReleaseOmake);
    a.Frames(60);
    auto playing = a.m->rewardedAd;
    a.m->RequestRewardBasedVideo();  // as a timed retry left over from an earlier failure would
    ASSERT_NE(playing, a.m->rewardedAd);
    EXPECT_EQ(1u, a.m->RetiredHandlerSetCount());
    a.Frames(250);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.Frames(2);
    ASSERT_EQ(2u, a.publications.size());
    EXPECT_EQ("reward ReleaseOmake", a.publications[0].what);
    EXPECT_EQ("close", a.publications[1].what);
    EXPECT_EQ(0u, a.m->RetiredHandlerSetCount());
}

TEST(AdmobManagerRewardTest, ALoadFailingWhileTheVideoPlaysRaisesNoDialogAndAVideoLoadedMeanwhileWaits) {
    struct Case {
        const char* name;
        bool loadFails;
    };
    for (const Case c : {Case{"the retry's load fails", true}, Case{"the retry's load succeeds", false}}) {
        SCOPED_TRACE(c.name);
        AdsHarness a;
        a.Wait(1);
        a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
        a.Frames(30);
        if (c.loadFails) a.net().QueueOutcome(eng::AdOutcome::LoadFail, eng::AdFormat::Rewarded);
        a.m->RequestRewardBasedVideo();  // as a timed retry left over from an earlier failure would
        a.Wait(2);
        // The player watches the video: no dialog under it, no second video over it.
        EXPECT_FALSE(a.Exists("AdLoadingCanvas"));
        EXPECT_FALSE(a.Exists("FailedToGetAdCanvas"));
        EXPECT_EQ(0u, AdsHarness::Count("Reward ad failed to Show: ", true));
        a.Frames(300);
        ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
        a.Wait(5);
        EXPECT_FALSE(a.Exists("AdOverlay"));
        EXPECT_FALSE(a.Exists("AdLoadingCanvas"));
        Strings published;
        for (auto& p : a.publications) published.push_back(p.what);
        EXPECT_EQ(Strings({"reward WatchHint", "close"}), published);
    }
}

TEST(AdmobManagerRewardTest, ARequestBetweenTheLoadEventAndItsNextFrameShowsTheVideoOnce) {
    AdsHarness a;
    a.m->_doUseVideo = false;
    a.Frames(3);
    a.m->RequestRewardBasedVideo();  // a preload
    while (AdsHarness::Count("Reward ad Succeeded to load") == 0 && a.frame() < 200) a.Frames(1);
    // The SDK has reported the load; the manager acts on it only in the next frame. The player's
    // tap comes first (an SDK's thread may report at any moment of a frame).
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    a.Frames(2);
    EXPECT_TRUE(a.Exists("AdOverlay"));
    EXPECT_EQ(0u, AdsHarness::Count("Didn't Load Reward Ad... Requesting..."));
    EXPECT_FALSE(a.Exists("AdLoadingCanvas"));
    a.Frames(300);
    ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
    a.Wait(2);
    EXPECT_FALSE(a.Exists("AdOverlay"));  // no second video queued behind the first
    EXPECT_FALSE(a.Exists("AdLoadingCanvas"));
    ASSERT_EQ(2u, a.publications.size());
    EXPECT_EQ("reward WatchHint", a.publications[0].what);
    EXPECT_EQ("close", a.publications[1].what);
}

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
