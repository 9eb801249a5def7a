// The simulated ad network on a headless engine: load outcomes and their timing, the worker
// thread, the full-screen overlay and its notices, banners, and going away with events in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/AdBannerStrip.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/SimulatedBannerAd.h"
#include "engine/ads/SimulatedFullScreenAd.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// What an ad's events did, as seen from the worker thread. Guarded: the handlers run off the
// main thread.
struct EventLog {
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<int64_t> frames;  // the frame each event came in (the engine waits for it)
    // Starts true and can only fall: one event on the main thread clears it for good. An empty log
    // leaves it true too, so the tests check the events as well.
    bool offMainThread = true;
    // Taken where the log is constructed, so an EventLog has to be made on the thread that drives
    // the engine.
    std::thread::id mainId = std::this_thread::get_id();
    // While this is null, Add records frame -1 instead of a frame number.
    Engine* engine = nullptr;

    void Add(const std::string& e) {
        std::lock_guard lock(mutex);
        events.push_back(e);
        frames.push_back(engine ? engine->time().frameCount : -1);
        if (std::this_thread::get_id() == mainId) offMainThread = false;
    }
    // Hands out a copy made under the lock, so a test can compare or index it while a handler adds
    // more.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
};

// Records the pause notices every awoken component gets.
class PauseProbe : public Component {
public:
    // One entry per notice, in order: true for going to the background, false for coming back.
    std::vector<bool> notices;
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

// Shared ground for the network tests: a headless engine with a reachable network, a probe for
// pause notices and a log that ad handlers write to. The engine steps 1/60 s a frame, so the tests
// turn seconds into frame counts: the 0.5 s load latency is 30 frames and the 5 s rewarded
// countdown is 300.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        e->SetSettings({{"ads", {{"loadLatency", 0.5}, {"interstitialSeconds", 3}, {"rewardedSeconds", 5}}}});
        e->platform().SetNetworkOverride(true);
        log.engine = &e.get();
        probe = e->CreateObject("Probe")->AddComponent<PauseProbe>();
        // The rewarded video test loads another scene halfway; the probe has to outlive that to
        // see the notice that ends the pause.
        e->DontDestroyOnLoad(probe->gameObject());
    }
    // The cast is to a reference, so an engine running some other ad network throws std::bad_cast
    // here instead of handing back null.
    SimulatedAdNetwork& net() { return dynamic_cast<SimulatedAdNetwork&>(e->ads()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->Frame();
    }

    // Makes a rewarded ad whose six events all write a line to the log, the two failures with
    // their message. The connections go into the caller's list, which decides how long they are
    // held. The parameter hides the fixture's member of the same name.
    std::shared_ptr<RewardedAd> Rewarded(const std::string& id, std::vector<AdConnection>& keep) {
        auto ad = net().CreateRewarded(id);
        keep.push_back(ad->onLoaded.Subscribe([this] { log.Add("loaded"); }));
        keep.push_back(
            ad->onFailedToLoad.Subscribe([this](const AdError& err) { log.Add("failed: " + err.message); }));
        keep.push_back(ad->onOpening.Subscribe([this] { log.Add("opening"); }));
        keep.push_back(ad->onFailedToShow.Subscribe(
            [this](const AdError& err) { log.Add("show failed: " + err.message); }));
        keep.push_back(ad->onUserEarnedReward.Subscribe([this](const AdReward&) { log.Add("reward"); }));
        keep.push_back(ad->onClosed.Subscribe([this] { log.Add("closed"); }));
        return ad;
    }
    // Taps the overlay's close button through the pointer path.
    void TapClose() {
        GameObject* close = e->FindByPath("AdOverlay/CloseButton");
        ASSERT_NE(nullptr, close);
        Rect r;
        ASSERT_TRUE(e->render().ScreenRectOf(close, r));
        e->input().Push({PointerPhase::Down, r.Center()});
        e->Frame();
        e->input().Push({PointerPhase::Up, r.Center()});
        e->Frame();
    }

    TestEngine e{std::string("ads")};
    EventLog log;
    PauseProbe* probe = nullptr;
    // Declared last, so it is destroyed first, ahead of the log and the engine that the handlers
    // reach through the fixture.
    std::vector<AdConnection> keep;
};

TEST_F(SimulatedAdNetworkTest, LoadOutcomesFollowTheIdTheNetworkTheFillRateAndTheScript) {
    struct Case {
        const char* name;
        std::string id;
        bool reachable;
        double fillRate;
        // Without a value nothing is queued, and the row's scriptedFor plays no part in the load.
        std::optional<AdOutcome> scripted;
        AdFormat scriptedFor;
        const char* expectPrefix;  // "loaded" or the start of the failure
    };
    const Case cases[] = {
        {"plain", "unit", true, 1.0, std::nullopt, AdFormat::Any, "loaded"},
        {"invalid id", "error_test", true, 1.0, std::nullopt, AdFormat::Any, "failed: Invalid request"},
        {"empty id", "", true, 1.0, std::nullopt, AdFormat::Any, "failed: Invalid request"},
        {"offline", "unit", false, 1.0, std::nullopt, AdFormat::Any, "failed: Network error"},
        {"no fill", "unit", true, 0.0, std::nullopt, AdFormat::Any, "failed: No fill"},
        {"scripted fail", "unit", true, 1.0, AdOutcome::LoadFail, AdFormat::Rewarded,
         "failed: Internal error"},
        {"scripted no fill", "unit", true, 1.0, AdOutcome::NoFill, AdFormat::Any, "failed: No fill"},
        {"scripted ok", "unit", true, 1.0, AdOutcome::Ok, AdFormat::Any, "loaded"},
        {"show failure is not for loads", "unit", true, 1.0, AdOutcome::ShowFail, AdFormat::Any, "loaded"},
        {"kept for interstitials", "unit", true, 1.0, AdOutcome::LoadFail, AdFormat::Interstitial, "loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->SetSettings({{"ads", {{"loadLatency", 0.5}, {"fillRate", c.fillRate}}}});
        e->platform().SetNetworkOverride(c.reachable);
        // The show failure and the interstitial rows leave their outcome in the queue; without
        // this it would carry over into the next row and its count.
        net().ClearOutcomes();
        if (c.scripted) net().QueueOutcome(*c.scripted, c.scriptedFor);
        {
            std::lock_guard lock(log.mutex);
            log.events.clear();
        }
        // A list per row, so the connections to one row's ad do not pile up in the fixture.
        std::vector<AdConnection> conns;
        auto ad = Rewarded(c.id, conns);
        ad->Load(AdRequest::Build());
        Frames(29);  // 0.5 s is 30 frames: nothing before
        EXPECT_TRUE(log.Events().empty());
        Frames(1);
        auto events = log.Events();
        // Has to stop the test on a mismatch, since events[0] is read next.
        ASSERT_EQ(1u, events.size());
        // rfind with position 0 can match at the start only, so this is a "starts with" test that
        // leaves the rest of the message free.
        EXPECT_EQ(0u, events[0].rfind(c.expectPrefix, 0)) << events[0];
        EXPECT_EQ(events[0] == "loaded", ad->IsLoaded());
        // A load takes a scripted outcome off the queue only if it applies to it. ShowFail waits
        // for a show and an interstitial's outcome waits for an interstitial, so those two rows
        // leave one entry. The load outcomes meant for this ad are used up and leave none.
        bool showFailLeft = c.scripted == AdOutcome::ShowFail || c.scriptedFor == AdFormat::Interstitial;
        EXPECT_EQ(showFailLeft ? 1u : 0u, net().queuedOutcomes().size());
    }
    EXPECT_TRUE(log.offMainThread);
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoPlaysOverEverythingAndRewardsAtTheEndOfItsCountdown) {
    // A game button under the overlay, to show that the overlay takes the taps.
    GameObject* ui = e->CreateObject("Game", nullptr, true);
    ui->AddComponent<Canvas>();
    ui->AddComponent<EventSystem>();
    GameObject* button = e->CreateObject("Button", ui, true);
    // Larger than the 1080x1920 screen, so that the tap at (540, 1500) below would find the button
    // if the overlay let it through.
    static_cast<RectTransform*>(button->transform())->sizeDelta = {2000, 3000};
    button->AddComponent<Image>();
    int gameTaps = 0;
    button->AddComponent<EventTrigger>()->Add(EventTriggerType::PointerClick, [&] { ++gameTaps; });

    auto ad = Rewarded("unit", keep);
    ad->Load(AdRequest::Build());
    Frames(30);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // used up by its show
    GameObject* overlay = e->FindByPath("AdOverlay");
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(AdOverlay::kSortingOrder, overlay->GetComponent<Canvas>()->sortingOrder);
    // No frame has run since Show: the overlay stands and the opening event has been handled by
    // the time the call returns. The pause notice takes one more frame.
    EXPECT_EQ(std::vector<std::string>({"loaded", "opening"}), log.Events());
    EXPECT_TRUE(probe->notices.empty());
    Frames(1);
    EXPECT_EQ(std::vector<bool>{true}, probe->notices);  // the game went to the background

    // A tap anywhere but the close button lands on the overlay's backdrop.
    e->input().Push({PointerPhase::Down, {540, 1500}});
    e->Frame();
    e->input().Push({PointerPhase::Up, {540, 1500}});
    e->Frame();
    EXPECT_EQ(0, gameTaps);

    // It survives a scene load and counts down in game time.
    e->LoadScene("Next");
    Frames(1);
    ASSERT_NE(nullptr, e->FindByPath("AdOverlay"));
    // Since Show the frames add up to 1 + 2 for the tap + 1 after the scene load + 290 = 294,
    // short of the 300 of a 5 s countdown. The 10 that follow reach 304 and pass it.
    Frames(290);
    EXPECT_EQ(2u, log.Events().size());  // no reward yet
    Frames(10);
    EXPECT_EQ("reward", log.Events().back());
    TapClose();
    EXPECT_EQ(std::vector<std::string>({"loaded", "opening", "reward", "closed"}), log.Events());
    Frames(1);
    EXPECT_EQ(nullptr, e->FindByPath("AdOverlay"));
    EXPECT_EQ(std::vector<bool>({true, false}), probe->notices);
    EXPECT_TRUE(log.offMainThread);
}

TEST_F(SimulatedAdNetworkTest, ClosingBeforeTheEndGrantsNothing) {
    auto ad = Rewarded("unit", keep);
    ad->Load(AdRequest::Build());
    Frames(30);
    ad->Show();
    // 2 s into the 5 s countdown.
    Frames(120);
    TapClose();
    // Runs well past the 300 frames of the full countdown, so a reward that outlived the closed
    // overlay would show up in the log.
    Frames(400);
    EXPECT_EQ(std::vector<std::string>({"loaded", "opening", "closed"}), log.Events());
}

TEST_F(SimulatedAdNetworkTest, ShowsThatCannotPlayReportWhy) {
    auto ad = Rewarded("unit", keep);
    ad->Show();  // not loaded
    ad->Load(AdRequest::Build());
    Frames(30);
    // This ad has no subscriptions, so its load and show leave no lines between those of the
    // rewarded ads.
    auto other = net().CreateInterstitial("other");
    other->Load(AdRequest::Build());
    Frames(30);
    other->Show();
    ad->Show();  // another full-screen ad shows
    // Queued before the next ad has even loaded: a load passes over a ShowFail, so it stays in the
    // queue until again->Show().
    net().QueueOutcome(AdOutcome::ShowFail, AdFormat::Rewarded);
    other->Destroy();  // takes its overlay with it
    Frames(2);
    auto again = Rewarded("unit", keep);
    again->Load(AdRequest::Build());
    Frames(30);
    again->Show();  // the scripted failure
    // An interstitial says so too: without it, whoever showed it would wait for a close for good.
    auto late = net().CreateInterstitial("late");
    keep.push_back(late->onFailedToShow.Subscribe(
        [this](const AdError& err) { log.Add("interstitial: " + err.message); }));
    late->Load(AdRequest::Build());
    Frames(30);
    net().QueueOutcome(AdOutcome::ShowFail, AdFormat::Interstitial);
    late->Show();
    auto events = log.Events();
    // The lines are indexed below, so a wrong count must end the test here. The late
    // interstitial's load is not among them, as only its show failure is subscribed.
    ASSERT_EQ(6u, events.size());
    EXPECT_EQ("show failed: The ad is not loaded yet.", events[0]);
    EXPECT_EQ("loaded", events[1]);
    EXPECT_EQ("show failed: Another full-screen ad is showing.", events[2]);
    EXPECT_EQ("loaded", events[3]);
    EXPECT_EQ(0u, events[4].rfind("show failed: The ad could not be played", 0));
    EXPECT_EQ("interstitial: The ad could not be played (scripted failure).", events[5]);
    EXPECT_EQ(nullptr, e->FindByPath("AdOverlay"));
    EXPECT_FALSE(ad->IsLoaded());  // a failed show uses the ad up, whatever the reason
    EXPECT_FALSE(again->IsLoaded());
    EXPECT_FALSE(late->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, BannersAreStripsOnTheirEdgeOfTheWindow) {
    AdSize size = net().AnchoredAdaptiveBannerSize(AdSize::kFullWidth);
    EXPECT_EQ((AdSize{1080, 170}), size);  // the banner band of the 1080x1920 screen
    auto bottom = net().CreateBanner("b", size, AdPosition::Bottom);
    auto top = net().CreateBanner("t", size, AdPosition::Top);
    int loaded = 0;
    keep.push_back(bottom->onLoaded.Subscribe([&] { ++loaded; }));
    bottom->Show();  // nothing to show before the load
    EXPECT_EQ(nullptr, e->FindByPath("AdBanner_Bottom"));
    bottom->Load(AdRequest::Build());
    top->Load(AdRequest::Build());
    Frames(30);
    EXPECT_EQ(1, loaded);
    bottom->Show();
    top->Show();
    Rect r;
    ASSERT_TRUE(e->render().ScreenRectOf(e->FindByPath("AdBanner_Bottom/Strip"), r));
    // y runs down from the top edge: 1920 - 170 = 1750 for the bottom strip, 0 for the top one.
    EXPECT_EQ((Rect{0, 1750, 1080, 170}), r);
    ASSERT_TRUE(e->render().ScreenRectOf(e->FindByPath("AdBanner_Top/Strip"), r));
    EXPECT_EQ((Rect{0, 0, 1080, 170}), r);
    // Each banner keeps its own state: hiding the top one leaves the bottom one showing.
    top->Hide();
    EXPECT_FALSE(top->IsShowing());
    EXPECT_TRUE(bottom->IsShowing());
    bottom->Destroy();
    Frames(1);
    EXPECT_EQ(nullptr, e->FindByPath("AdBanner_Bottom"));
    bottom->Show();  // a destroyed banner stays gone
    EXPECT_EQ(nullptr, e->FindByPath("AdBanner_Bottom"));
}

TEST_F(SimulatedAdNetworkTest, InitialisationAnswersOnTheWorkerAndTheExecutorBringsItBack) {
    // Written on the worker and read by the test thread, hence the atomics here and the mutex
    // around the map.
    std::atomic<bool> calledOffMain{false};
    // -1 stands for "never ran", which no frame number can be mistaken for.
    std::atomic<int> ranOnMainAt{-1};
    AdapterStatusMap seen;
    std::mutex m;
    net().Initialize([&](const AdapterStatusMap& map) {
        calledOffMain = std::this_thread::get_id() != log.mainId;
        {
            std::lock_guard lock(m);
            seen = map;
        }
        net().RunOnMainLoop([&] { ranOnMainAt = static_cast<int>(e->time().frameCount); });
    });
    Frames(3);
    EXPECT_TRUE(calledOffMain);
    EXPECT_EQ(2, ranOnMainAt);  // answered in frame 1, run at the start of frame 2
    std::lock_guard lock(m);
    EXPECT_EQ("{eng.SimulatedAdNetwork: Ready}", seen.ToString());
}

TEST_F(SimulatedAdNetworkTest, WithoutWaitingForEventsTheyStillArriveOffTheMainThread) {
    e->SetSettings({{"ads", {{"loadLatency", 0.1}, {"waitForEvents", false}}}});
    auto ad = Rewarded("unit", keep);
    ad->Load(AdRequest::Build());
    // 0.1 s is 6 frames.
    Frames(6);
    // The engine does not wait for its events with this setting, so the frames alone do not prove
    // that the handler has run; this blocks until it has.
    ASSERT_TRUE(net().WaitForDelivery());
    EXPECT_EQ(std::vector<std::string>{"loaded"}, log.Events());
    EXPECT_TRUE(log.offMainThread);
}

// Held-back events wait on the game's clock, not the machine's: the same seed gives the same
// frames, whatever the machine is doing, and each lane keeps the order of its events.
TEST_F(SimulatedAdNetworkTest, EventDelaysRunOnGameTimeAndKeepEachLanesOrder) {
    // Plays 30 events over three lanes on an engine of its own and returns each event with the
    // number of frames it was held, so that runs can be compared. Event 7 goes to lane 7 % 3 = 1
    // and is logged as "1:7".
    auto run = [](uint32_t seed) {
        TestEngine other{std::string("ads")};
        other->SetSettings({{"ads", {{"eventDelay", 0.5}, {"eventThreads", 3}, {"seed", seed}}}});
        auto& net = dynamic_cast<SimulatedAdNetwork&>(other->ads());
        EventLog seen;
        seen.engine = &other.get();
        other->Frame();
        const int64_t raisedIn = other->time().frameCount;
        for (int i = 0; i < 30; ++i)
            net.Deliver([&seen, i] { seen.Add(std::to_string(i % 3) + ":" + std::to_string(i)); }, i % 3);
        // Delivering only queues the events: all 30 are still held, as no frame has run since.
        EXPECT_EQ(30u, net.heldCount());
        // More than the 31 frames an event may take, so the queue has to be empty afterwards.
        for (int f = 0; f < 40; ++f) other->Frame();
        EXPECT_EQ(0u, net.heldCount());
        EXPECT_TRUE(seen.offMainThread);
        // Every event came within the delay, none in the frame that raised it.
        for (int64_t frame : seen.frames) {
            EXPECT_GT(frame, raisedIn);
            // The longest delay, 0.5 s, is 30 frames, with one more allowed for the delivery.
            EXPECT_LE(frame, raisedIn + 31);
        }
        std::vector<std::vector<int>> perLane(3);
        // Takes the text apart again: "1:7" puts 7 into lane 1. The numbers were raised in
        // ascending order, so a sorted lane is one that kept its order.
        for (auto& e : seen.events) perLane[std::stoi(e.substr(0, 1))].push_back(std::stoi(e.substr(2)));
        for (auto& lane : perLane) {
            EXPECT_EQ(10u, lane.size());
            EXPECT_TRUE(std::is_sorted(lane.begin(), lane.end()));
        }
        std::vector<std::pair<std::string, int64_t>> timeline;
        for (size_t i = 0; i < seen.events.size(); ++i)
            timeline.emplace_back(seen.events[i], seen.frames[i] - raisedIn);
        // Lanes may run on different threads, so events of one frame can reach the log in either
        // order. Sorting takes that chance out and leaves the frames to compare.
        std::sort(timeline.begin(), timeline.end());
        return timeline;
    };
    auto first = run(5);
    std::set<int64_t> frames;
    for (auto& [event, frame] : first) frames.insert(frame);
    EXPECT_GT(frames.size(), 5u) << "the delays are drawn, not all the same";
    // A second engine with the same seed has to give the same frame for each event, while another
    // seed has to change at least one.
    EXPECT_EQ(first, run(5));
    EXPECT_NE(first, run(6));
}

TEST_F(SimulatedAdNetworkTest, BadSettingsAreLoggedOnceAndTheDefaultsUsed) {
    // Two bad fields, a text for a number and a fill rate above 1, and one good value under a flat
    // key outside the "ads" object.
    e->SetSettings({{"ads", {{"loadLatency", "soon"}, {"fillRate", 2}}}, {"ads.rewardedSeconds", 7}});
    Log::ClearCapture();
    EXPECT_DOUBLE_EQ(0.5, net().loadLatency());
    // Read again on purpose: a second warning for the same field would raise the count below to 3.
    EXPECT_DOUBLE_EQ(0.5, net().loadLatency());
    EXPECT_DOUBLE_EQ(1.0, net().fillRate());
    EXPECT_DOUBLE_EQ(7.0, net().showSeconds(true));  // the flat form of a key is read too
    size_t warnings = 0;
    for (auto& l : Log::Captured())
        if (l.level == LogLevel::Warning && l.text.find("settings.json: field 'ads.") == 0) ++warnings;
    EXPECT_EQ(2u, warnings);
}

TEST_F(SimulatedAdNetworkTest, TheEngineCanGoWithEventsInFlightAndAdsStillHeld) {
    // Declared outside the engine's scope, so the ad outlives the network that made it.
    std::shared_ptr<RewardedAd> held;
    {
        TestEngine other{std::string("ads")};
        // With no latency and no waiting, events can still be on their way when the engine is torn
        // down.
        other->SetSettings({{"ads", {{"waitForEvents", false}, {"loadLatency", 0}}}});
        other->platform().SetNetworkOverride(true);
        held = other->ads().CreateRewarded("unit");
        std::atomic<int> events{0};
        auto c = held->onLoaded.Subscribe([&] { ++events; });
        for (int i = 0; i < 3; ++i) {
            // The last reference goes at the end of each pass, while the load is still pending.
            auto ad = other->ads().CreateInterstitial("x");
            ad->Load(AdRequest::Build());
        }
        held->Load(AdRequest::Build());
        other->Frame();
        other->Frame();
        // The handler writes to a local of this scope. Disconnect waits for a call that is still
        // running, so none can touch the counter after it is gone.
        c.Disconnect();
    }
    // The network is gone: the ad it made does nothing now.
    held->Load(AdRequest::Build());
    held->Show();
    EXPECT_FALSE(held->IsLoaded());
}

TEST(AdEventTest, ADisconnectWaitsForTheHandlerRunningOnAnotherThread) {
    AdEvent<> event;
    std::atomic<bool> inHandler{false}, release{false};
    std::atomic<int> calls{0};
    // The handler reports that it has been entered and then spins until released, which holds the
    // event in the middle of a raise for as long as the test needs.
    auto c = std::make_unique<AdConnection>(event.Subscribe([&] {
        inHandler = true;
        while (!release) std::this_thread::yield();
        ++calls;
    }));
    std::thread raiser([&] { event.Raise(); });
    while (!inHandler) std::this_thread::yield();
    std::atomic<bool> disconnected{false};
    // On a thread of its own because the call blocks: made from the test thread, it would wait for
    // a handler that this same thread has yet to release.
    std::thread disconnecter([&] {
        c->Disconnect();
        disconnected = true;
    });
    // Gives the disconnect time to return too early. If its thread is slow to start the check
    // below still holds, so a busy machine cannot fail the test.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(disconnected);  // held back by the running handler
    release = true;
    raiser.join();
    disconnecter.join();
    EXPECT_TRUE(disconnected);
    // Nobody is subscribed any more, so the count stays at the one call made before the
    // disconnect.
    event.Raise();
    EXPECT_EQ(1, calls);
}

}  // namespace
}  // namespace eng::test
