// The ad manager and its dialogs against a simulated network in chaos: random load latency, load
// and show failures, network loss, and events delivered from several threads, held back for random
// stretches of game time, while the main loop runs on. A seeded player taps the hint, answer and bonus
// buttons, the dialogs' close buttons and the video's close button at random moments, through the real
// pointer path. Part of the ThreadSanitizer build (ads_tsan_tests) as well.
//
// Every delay is on the game's clock and each frame starts once the threads have delivered what
// they were handed (their own signal; a real-time bound only catches a deadlock), so how busy the
// machine is changes nothing: a seed plays the same frames.
//
// What must hold: no crash and no deadlock (a watchdog aborts the run if the main loop stops
// moving, and the threads must deliver within a bound); every dialog and video whose close
// button took a tap goes; the loading dialog never stays up for good; each reward the network
// grants is published exactly once, to the type of the request the video was shown for, and
// nothing is published for a show that failed or was closed early; once the last events have
// landed, no replaced ad is still held for its handlers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Test/ViewRewardTest.h"
#include "engine/ads/AdOverlayCountdown.h"
#include "engine/input/Input.h"
#include "unit/game/Ads/AdsHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {
namespace {

using Clock = std::chrono::steady_clock;

// Aborts the process when the main loop has not finished a step for `limit` of real time: a
// deadlock would otherwise hang the test run instead of failing it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Beat(const std::string& where) {
        std::lock_guard lock(mutex_);
        last_ = Clock::now();
        where_ = where;
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (!stop_ && Clock::now() - last_ > limit_) {
                std::fprintf(stderr, "ads chaos: no progress for %lld s (last: %s): deadlock\n",
                             static_cast<long long>(limit_.count()), where_.c_str());
                std::abort();
            }
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    Clock::time_point last_ = Clock::now();
    std::string where_ = "start";
    std::thread thread_;  // last: starts once the rest is ready
};

struct Request {
    int id;
    RewardTargetType type;
    int overlayAtClick;  // the rewarded overlay showing when the tap landed (0: none)
};

struct ChaosCase {
    uint32_t seed;
    int eventThreads;
    double eventDelay;  // game seconds
    int requests;       // landed requests to make
};
void PrintTo(const ChaosCase& c, std::ostream* os) {
    *os << "seed " << c.seed << ", " << c.eventThreads << " event threads, delay up to " << c.eventDelay
        << " game s";
}

class AdsChaosTest : public ::testing::TestWithParam<ChaosCase> {
protected:
    void SetUp() override {
        const ChaosCase& c = GetParam();
        rng.seed(c.seed);
        auto settings = a.engine().settings();
        auto& ads = settings["ads"];
        ads["waitForEvents"] = false;
        ads["loadLatency"] = 0.02;
        ads["loadLatencyJitter"] = 0.15;
        ads["loadFailRate"] = 0.1;
        ads["fillRate"] = 0.95;
        ads["showFailRate"] = 0.15;
        ads["eventThreads"] = c.eventThreads;
        ads["eventDelay"] = c.eventDelay;
        ads["rewardedSeconds"] = 0.1;
        ads["interstitialSeconds"] = 0.05;
        a.engine().SetSettings(settings);
        a.net().SetSeed(c.seed);
        // The fixture's buttons ask through this test's own listener, which notes what was showing
        // when the tap landed.
        for (auto [path, type] : {std::pair{"Canvas/HintButton", RewardTargetType::WatchHint},
                                  std::pair{"Canvas/AnswerButton", RewardTargetType::WatchAnswer},
                                  std::pair{"Canvas/OmakeButton", RewardTargetType::ReleaseOmake}}) {
            eng::GameObject* button = a.engine().FindByPath(path);
            ASSERT_NE(nullptr, button) << path;
            a.engine().Destroy(button->GetComponent<Trevalo::Scripts::Test::ViewRewardTest>());
            RewardTargetType t = type;
            Extension::EventTriggerExtension::AddEventListener(button, eng::EventTriggerType::PointerClick,
                                                               [this, t] { Ask(t); });
            buttons.push_back(path);
        }
        a.Frames(1);
    }

    // ---- the player ----

    void Ask(RewardTargetType type) {
        int before = RewardedOverlayId();
        requests.push_back({static_cast<int>(requests.size()) + 1, type, before});
        a.m->RewardBasedVideoShow(type);
        int after = RewardedOverlayId();
        if (after && after != before) Own(after, requests.back().id);
    }

    // Press, hold for a few frames at random, release; each frame is checked.
    void TapAt(eng::Vec2 p) {
        a.engine().input().Push({eng::PointerPhase::Down, p});
        Step();
        for (int i = std::uniform_int_distribution<int>(0, 3)(rng); i > 0; --i) Step();
        a.engine().input().Push({eng::PointerPhase::Up, p});
        Step();
    }
    bool TapObject(eng::GameObject* go) {
        eng::Rect r;
        if (!go || !a.engine().render().ScreenRectOf(go, r)) return false;
        TapAt(r.Center());
        return true;
    }
    // Adds a listener to a close button that notes its tap landed (once per button).
    void WatchClose(eng::GameObject* button, eng::GameObject* goes) {
        if (!button || !goes || watched.count(button->GetInstanceID())) return;
        watched[button->GetInstanceID()] = true;
        eng::Ref<eng::GameObject> target(goes);
        std::string name = goes->name();
        Extension::EventTriggerExtension::AddEventListener(
            button, eng::EventTriggerType::PointerClick, [this, target, name] {
                if (target.Get()) closing.push_back({target, name, a.engine().time().time});
            });
    }

    void PlayerStep() {
        int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        if (roll < 35) {
            TapObject(a.engine().FindByPath(buttons[std::uniform_int_distribution<size_t>(0, 2)(rng)]));
        } else if (roll < 50) {
            for (const char* dialog : {"NetworkErrorCanvas", "FailedToGetAdCanvas"}) {
                eng::GameObject* close = a.engine().FindByPath(std::string(dialog) + "/Panel/CloseButton");
                if (!close) continue;
                WatchClose(close, a.engine().FindByPath(dialog));
                TapObject(close);
                break;
            }
        } else if (roll < 65) {
            eng::GameObject* close = a.engine().FindByPath("AdOverlay/CloseButton");
            WatchClose(close, a.engine().FindByPath("AdOverlay"));
            TapObject(close);
        } else if (roll < 70) {
            // Network loss comes and goes; mostly the network is there.
            reachable = std::uniform_int_distribution<int>(0, 5)(rng) != 0;
            a.SetReachable(reachable);
        } else {
            for (int i = std::uniform_int_distribution<int>(1, 8)(rng); i > 0; --i) Step();
        }
    }

    // ---- what the test sees after every frame ----

    eng::AdOverlayCountdown* RewardedCountdown() {
        auto* countdown = a.engine().FindObjectOfType<eng::AdOverlayCountdown>();
        return countdown && countdown->rewarded && !countdown->gameObject()->IsDestroyPending() ? countdown
                                                                                                : nullptr;
    }
    int RewardedOverlayId() {
        auto* countdown = RewardedCountdown();
        return countdown ? countdown->gameObject()->GetInstanceID() : 0;
    }
    void Own(int overlay, int request) {
        if (!owner.count(overlay)) owner[overlay] = request;
    }

    // The end of the log and the requests, for a failure's message.
    std::string Trail() {
        std::string s;
        const auto& lines = eng::Log::Captured();
        for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i)
            s += eng::Log::Format(lines[i]) + "\n";
        for (size_t i = requests.size() > 5 ? requests.size() - 5 : 0; i < requests.size(); ++i)
            s += "request " + std::to_string(requests[i].id) + " " + eng::EnumName(requests[i].type) + "\n";
        return s;
    }

    // Waits for the threads to deliver everything handed to them (a deadlock aborts the run).
    void Delivered() {
        if (a.net().WaitForDelivery(std::chrono::seconds(60))) return;
        std::fprintf(stderr, "ads chaos: the event threads delivered nothing for 60 s: deadlock\n%s",
                     Trail().c_str());
        std::abort();
    }

    void Step() {
        if (HasFailure()) return;
        Delivered();
        a.Frames(1);
        dog.Beat("frame " + std::to_string(a.frame()));
        Check();
    }

    void Check() {
        const double now = a.engine().time().time;
        // A rewarded video that opened in this frame belongs to the request in force when it was
        // shown: a tap of this frame that saw it already came after it; otherwise the last tap.
        auto* countdown = RewardedCountdown();
        const int ov = countdown ? countdown->gameObject()->GetInstanceID() : 0;
        if (ov && !owner.count(ov)) {
            int request = requests.empty() ? 0 : requests.back().id;
            if (!requests.empty() && requests.back().overlayAtClick == ov) request = requests.back().id - 1;
            ASSERT_GT(request, 0) << "a rewarded video opened that nobody asked for";
            Own(ov, request);
        }
        if (ov) {
            if (countdown->finished() && !earnedFor.count(ov)) {
                int request = owner[ov];
                earnedFor[ov] = request;
                ++earned[requests[static_cast<size_t>(request) - 1].type];
                ++rewardsPerRequest[request];
                EXPECT_EQ(1, rewardsPerRequest[request]) << "request " << request << " got a second reward\n"
                                                         << Trail();
            }
        }
        // Publications so far may never run ahead of what was earned, per type.
        for (; seen < a.publications.size(); ++seen) {
            const std::string& what = a.publications[seen].what;
            for (auto type :
                 {RewardTargetType::WatchHint, RewardTargetType::WatchAnswer, RewardTargetType::ReleaseOmake})
                if (what == "reward " + eng::EnumName(type)) {
                    ++published[type];
                    ASSERT_LE(published[type], earned[type])
                        << what << " published without a video watched for it (frame " << a.frame() << ")\n"
                        << Trail();
                }
        }
        // A tapped close button closes its dialog or video: the dialogs hide in 0.2 s.
        for (size_t i = 0; i < closing.size();) {
            if (!closing[i].target.Get()) {
                closing.erase(closing.begin() + static_cast<long>(i));
                continue;
            }
            ASSERT_LT(now - closing[i].tappedAt, 2.0)
                << closing[i].name << " took the tap on its close button and stayed\n"
                << Trail();
            ++i;
        }
        // The loading dialog has no close button: it must always go by itself.
        eng::GameObject* loading = a.engine().FindWithTag("AdLoadingCanvas");
        if (!loading)
            loadingSince = -1;
        else if (loadingSince < 0)
            loadingSince = now;
        ASSERT_TRUE(loadingSince < 0 || now - loadingSince < 40.0) << "the loading dialog is stuck\n"
                                                                   << Trail();
    }

    // Closes whatever is open and lets every event in flight land, then waits the game out.
    void Settle() {
        a.SetReachable(true);
        for (int round = 0; round < 200 && !HasFailure(); ++round) {
            bool open = false;
            for (const char* path : {"AdOverlay/CloseButton", "NetworkErrorCanvas/Panel/CloseButton",
                                     "FailedToGetAdCanvas/Panel/CloseButton"})
                if (eng::GameObject* close = a.engine().FindByPath(path)) {
                    open = true;
                    TapObject(close);
                }
            if (!open && !a.engine().FindWithTag("AdLoadingCanvas") && !a.m->doDisplayLoadingRewardedAd)
                break;
            for (int i = 0; i < 30; ++i) Step();
        }
        // What is still held back lands with the game's clock; then the threads deliver it.
        for (int i = 0; i < 6000 && a.net().heldCount() > 0 && !HasFailure(); ++i) Step();
        EXPECT_EQ(0u, a.net().heldCount());
        Delivered();
        for (int i = 0; i < 10; ++i) Step();
    }

    struct Closing {
        eng::Ref<eng::GameObject> target;
        std::string name;
        double tappedAt;
    };

    AdsHarness a;
    Watchdog dog{std::chrono::seconds(60)};
    std::mt19937 rng;
    std::vector<std::string> buttons;
    bool reachable = true;
    std::vector<Request> requests;
    std::map<int, int> owner;              // rewarded overlay -> request it was shown for
    std::map<int, int> earnedFor;          // rewarded overlay whose countdown ended -> its request
    std::map<int, int> rewardsPerRequest;  // request -> rewards granted for it
    std::map<RewardTargetType, int> earned;
    std::map<RewardTargetType, int> published;
    size_t seen = 0;
    std::map<int, bool> watched;
    std::vector<Closing> closing;
    double loadingSince = -1;
};

TEST_P(AdsChaosTest, EveryEarnedRewardReachesItsOwnTypeOnceAndEveryDialogCloses) {
    const ChaosCase& c = GetParam();
    while (static_cast<int>(requests.size()) < c.requests && !HasFailure()) PlayerStep();
    Settle();
    ASSERT_FALSE(HasFailure()) << "seed " << c.seed << " after " << requests.size() << " requests";

    for (auto type :
         {RewardTargetType::WatchHint, RewardTargetType::WatchAnswer, RewardTargetType::ReleaseOmake})
        EXPECT_EQ(earned[type], published[type]) << eng::EnumName(type) << ", seed " << c.seed;
    int closes = 0;
    for (auto& p : a.publications) closes += p.what == "close";
    EXPECT_EQ(static_cast<int>(owner.size()), closes) << "every video shown was closed once";
    EXPECT_FALSE(a.Exists("AdOverlay"));
    EXPECT_FALSE(a.engine().FindWithTag("AdLoadingCanvas"));
    // Every ad has reported its end or been replaced unused: no old ad is held for its handlers.
    EXPECT_EQ(0u, a.m->RetiredHandlerSetCount()) << "seed " << c.seed;
    // The run did reach the interesting places.
    EXPECT_GT(static_cast<int>(earnedFor.size()), c.requests / 10);
    EXPECT_GT(AdsHarness::Count("Reward ad failed to Show: ", true), 0u);
    EXPECT_GT(AdsHarness::Count("Network is not reachable"), 0u);
    std::printf("[ chaos    ] seed %u: %zu requests, %zu videos, %zu rewards, %lld frames\n", c.seed,
                requests.size(), owner.size(), earnedFor.size(), static_cast<long long>(a.frame()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, AdsChaosTest,
                         ::testing::Values(ChaosCase{1, 4, 0.3, 300}, ChaosCase{2, 3, 0.1, 300},
                                           ChaosCase{3, 1, 0.2, 300}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed); });

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
