// The ad event executor of a build without threads: events on the main loop's ticks, in order,
// never on the caller's stack; the simulated network on it plays a whole rewarded video.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/AdMainLoopExecutor.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

TEST(AdMainLoopExecutorTest, EventsRunAtTheNextFrameInOrderAndOnesTheyHandOverAFrameLater) {
    TestEngine e{std::string("ads")};
    AdMainLoopExecutor ex(e->mainThread());
    std::vector<std::string> ran;
    auto at = [&](const std::string& what) {
        ran.push_back(what + "@" + std::to_string(e->time().frameCount));
    };
    e->Frame();                          // frame 1
    ex.Deliver([&] { at("a"); }, true);  // waiting cannot be honoured on one thread
    ex.Deliver(
        [&] {
            at("b");
            ex.Deliver([&] { at("c"); }, true);
        },
        false);
    ex.Deliver([] { throw std::runtime_error("boom"); }, false);
    ex.Deliver([&] { at("d"); }, false);
    EXPECT_TRUE(ran.empty());  // never on the caller's stack
    EXPECT_FALSE(ex.WaitUntilDelivered(std::chrono::milliseconds(1)));
    Log::ClearCapture();
    e->Frame();  // frame 2
    EXPECT_EQ(std::vector<std::string>({"a@2", "b@2", "d@2"}), ran);
    EXPECT_EQ(1u, Log::CapturedCount());
    EXPECT_EQ("ads: an ad event handler threw: boom", Log::CapturedAt(Log::CaptureBase()).text);
    e->Frame();
    EXPECT_EQ("c@3", ran.back());
    EXPECT_EQ(5u, ex.handedOverCount());
    EXPECT_EQ(5u, ex.deliveredCount());
    EXPECT_TRUE(ex.WaitUntilDelivered(std::chrono::milliseconds(0)));
}

TEST(AdMainLoopExecutorTest, EventsStillQueuedWhenTheExecutorGoesAreDropped) {
    TestEngine e{std::string("ads")};
    bool ran = false;
    {
        AdMainLoopExecutor ex(e->mainThread());
        ex.Deliver([&] { ran = true; }, false);
    }
    e->Frame();
    EXPECT_FALSE(ran);
}

// The whole of a rewarded video on the main loop's ticks, as the web page plays it: loaded, shown
// over the game, rewarded at the end of its countdown, closed by its button.
TEST(AdMainLoopExecutorTest, TheSimulatedNetworkPlaysARewardedVideoOnTheMainLoop) {
    TestEngine e{std::string("ads")};
    e->SetSettings({{"ads", {{"loadLatency", 0.5}, {"rewardedSeconds", 1}}}});
    e->platform().SetNetworkOverride(true);
    e->SetAds(std::make_shared<SimulatedAdNetwork>(*e, AdMainLoopExecutor::Factory(e->mainThread())));
    auto ad = e->ads().CreateRewarded("unit");
    std::vector<std::string> events;
    std::vector<AdConnection> keep;
    const auto mainThread = std::this_thread::get_id();
    auto add = [&](const std::string& what) {
        EXPECT_EQ(mainThread, std::this_thread::get_id());
        events.push_back(what);
    };
    keep.push_back(ad->onLoaded.Subscribe([&] { add("loaded"); }));
    keep.push_back(ad->onOpening.Subscribe([&] { add("opening"); }));
    keep.push_back(ad->onUserEarnedReward.Subscribe([&](const AdReward&) { add("reward"); }));
    keep.push_back(ad->onClosed.Subscribe([&] { add("closed"); }));
    ad->Load(AdRequest::Build());
    for (int i = 0; i < 30; ++i) e->Frame();  // the load answers in the 30th frame...
    EXPECT_TRUE(events.empty());
    e->Frame();  // ...and its event comes at the start of the next
    EXPECT_EQ(std::vector<std::string>{"loaded"}, events);
    ad->Show();
    for (int i = 0; i < 70; ++i) e->Frame();
    EXPECT_EQ(std::vector<std::string>({"loaded", "opening", "reward"}), events);
    GameObject* close = e->FindByPath("AdOverlay/CloseButton");
    ASSERT_NE(nullptr, close);
    Rect r;
    ASSERT_TRUE(e->render().ScreenRectOf(close, r));
    e->input().Push({PointerPhase::Down, r.Center()});
    e->Frame();
    e->input().Push({PointerPhase::Up, r.Center()});
    e->Frame();
    e->Frame();
    EXPECT_EQ(std::vector<std::string>({"loaded", "opening", "reward", "closed"}), events);
}

}  // namespace
}  // namespace eng::test
