// The network going away while the player waits for a rewarded video: the loading dialog must go
// with the failed load (nothing else ever takes it down), the network-error dialog takes its
// place, nothing is published and nothing retries until the player asks again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "unit/game/Ads/AdsHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {
namespace {

using Strings = std::vector<std::string>;

struct LossCase {
    const char* name;
    int failuresBefore;  // scripted failed loads before the network goes (then retried)
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.failuresBefore << " failed loads first";
}

class AdmobManagerNetworkLossTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(AdmobManagerNetworkLossTest, TheLoadingDialogGivesWayToTheNetworkErrorDialog) {
    const LossCase& c = GetParam();
    AdsHarness a;
    a.m->_doUseVideo = false;  // no preload: the player's request starts the load
    a.Frames(3);
    for (int i = 0; i < c.failuresBefore; ++i)
        a.net().QueueOutcome(eng::AdOutcome::LoadFail, eng::AdFormat::Rewarded);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    ASSERT_TRUE(a.Exists("AdLoadingCanvas"));
    // The earlier failures are heard and their retries scheduled (3 s later); the network goes
    // while the next load is in flight or waiting for its timed call.
    ASSERT_TRUE(a.h.driver().WaitUntil(1 + 3.5 * c.failuresBefore, [&] {
        return AdsHarness::Count("Reward ad failed to load: ", true) ==
                   static_cast<size_t>(c.failuresBefore) &&
               a.m->retryCountOfRewardLoading == c.failuresBefore;
    }));
    a.SetReachable(false);
    eng::Log::ClearCapture();

    ASSERT_TRUE(a.h.driver().WaitUntil(4, [&] { return a.Exists("NetworkErrorCanvas"); }));
    EXPECT_EQ(Strings({"Reward ad failed to load: Network error: the ad server cannot be reached.",
                       "Network is not reachable", "広告読み込み中ダイアログ削除",
                       "ネットワークに接続して下さいダイアログ表示"}),
              AdsHarness::Sequence(
                  {"Reward ad failed", "Network is", "広告読み込み中ダイアログ削除", "ネットワーク"}));
    EXPECT_FALSE(a.m->doDisplayLoadingRewardedAd);
    EXPECT_EQ(0, a.m->retryCountOfRewardLoading);
    eng::Log::ClearCapture();
    a.Wait(0.5);  // the loading dialog's hiding animation
    EXPECT_FALSE(a.Exists("AdLoadingCanvas"));
    EXPECT_TRUE(a.Exists("NetworkErrorCanvas"));
    a.Wait(10);
    EXPECT_EQ(0u, AdsHarness::Count("RequestRewardBasedVideo"));
    EXPECT_TRUE(a.publications.empty());

    // With the network back, the next request plays a video.
    a.SetReachable(true);
    a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    EXPECT_TRUE(a.h.driver().WaitUntil(2, [&] { return a.Exists("AdOverlay"); }));
}

INSTANTIATE_TEST_SUITE_P(WhileThePlayerWaits, AdmobManagerNetworkLossTest,
                         ::testing::Values(LossCase{"DuringTheFirstLoad", 0}, LossCase{"BetweenRetries", 1},
                                           LossCase{"BeforeTheLastRetry", 2}),
                         [](const ::testing::TestParamInfo<LossCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
