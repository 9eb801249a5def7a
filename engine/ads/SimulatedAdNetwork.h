#pragma once
// The built-in ads SDK: a simulated ad network that behaves like a real one, so that every ad
// path of the game can be played and tested on a desktop.
//
// Loads take `ads.loadLatency` game seconds (default 0.5) and then succeed, unless a scripted
// outcome says otherwise (interstitial and rewarded loads only: each load or show takes the first
// queued outcome that applies to it), the ad unit id is "error_test" or empty,
// the network is unreachable (Platform::internetReachability) or the fill rate (`ads.fillRate`,
// 0..1, default 1) draws a no-fill; every failure carries a message. Fill draws come from a
// generator seeded with `ads.seed` (default 1), so runs repeat.
//
// A shown interstitial or rewarded video is a full-screen overlay, the object "AdOverlay" that
// survives scene loads: a top-sorted canvas whose full-screen backdrop takes every tap, a sponsor
// card with a countdown (`ads.interstitialSeconds` 3, `ads.rewardedSeconds` 5, in game time) and
// "AdOverlay/CloseButton". The overlay has its own pointer dispatcher, as an ad's own screen is not
// behind the game's input gate. The reward is granted when the rewarded countdown ends; closing
// earlier grants nothing. Showing and closing send the application pause and resume notices at the
// next frame, as a full-screen ad does on a phone. One full-screen ad shows at a time.
//
// Banners are strips ("AdBanner_Top", "AdBanner_Bottom") on the window's top or bottom edge, the
// anchored adaptive height being 170/1080 of the screen's narrow side.
//
// Callbacks and events run on the network's event executor (AdEventExecutor; on the desktop a
// worker thread of its own, AdEventThread). With `ads.waitForEvents` (default true) the frame that
// hands an event over waits until it has run, so headless runs give the same frames every time
// while handlers still run off the main thread; false lets the main loop run on, as with a real
// SDK (tests then wait for the executor's own "delivered" signal: WaitForDelivery).
//
// Chaos (every setting off by default), for soak tests of the game's ad paths:
//   loadLatencyJitter  seconds (0..3600): each load takes up to this much longer, drawn at random
//   loadFailRate       0..1: the chance that a load fails with an internal error
//   showFailRate       0..1: the chance that a show of a loaded ad fails
//   eventThreads       1..16: lanes that deliver events, each with an executor of its own, as an
//                      SDK that answers from several threads. Each ad keeps to one lane, drawn
//                      when it is made, so the events of one ad come in the order they happened;
//                      those of different ads, and the initialisation answer, may come in any order.
//   eventDelay         seconds of game time (0..60): each event the main loop raises is held back
//                      up to this long, at random, before its lane gets it; a lane keeps the order
//                      of its events
// The draws come from the `ads.seed` generator (the delays from each lane's own, seeded from it),
// so a seed gives the same loads, shows and delays again, on the game's clock: which frame an
// event reaches its lane in never depends on the machine's speed.
//
// Settings are read from content/settings.json, as "ads": { "loadLatency": 0.5, ... } (a flat key
// "ads.loadLatency" is read too); a value of the wrong kind or range is logged and the default
// used. The driver's scripted outcomes and latency (`ads next`, `ads latency`) last until the
// engine goes.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdEventExecutor.h"
#include "engine/ads/AdOutcome.h"
#include "engine/ads/AdsSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

class Engine;
class GameObject;

class SimulatedAdNetwork : public AdsSdk, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    // Lives on `engine` and must go before it (Engine destroys its SDK first). `makeExecutor`
    // makes each lane's executor; empty: a worker thread (AdEventThread).
    explicit SimulatedAdNetwork(Engine& engine, AdEventExecutorFactory makeExecutor = {});
    ~SimulatedAdNetwork() override;

    // ---- AdsSdk ----
    void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
    void RunOnMainLoop(std::function<void()> action) override;
    AdSize AnchoredAdaptiveBannerSize(int width) override;
    std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;

    // ---- scripting (driver commands, tests) ----
    void QueueOutcome(AdOutcome outcome, AdFormat format = AdFormat::Any) {
        script_.push_back({outcome, format});
    }
    const std::deque<ScriptedAdOutcome>& queuedOutcomes() const { return script_; }
    void ClearOutcomes() { script_.clear(); }
    // Replaces the latency setting; nullopt goes back to the setting.
    void SetLoadLatency(std::optional<double> seconds) { latencyOverride_ = seconds; }
    // Starts the generator again from `seed`, as `ads.seed` does at creation (lanes made later
    // take their delays from it too).
    void SetSeed(uint32_t seed) {
        seed_ = seed;
        rng_.seed(seed);
    }

    // ---- settings as they apply now ----
    double loadLatency();
    double fillRate();
    double showSeconds(bool rewarded);
    bool waitForEvents();
    double loadLatencyJitter();
    double loadFailRate();
    double showFailRate();
    int eventThreads();
    double eventDelay();

    // ---- for the simulated ads ----
    // Runs a load of `adUnitId`: `done` runs on the main loop after the latency, with the error
    // when it failed. `format`: the scripted outcomes it takes (nullopt, a banner: none).
    void BeginLoad(const std::string& adUnitId, std::optional<AdFormat> format,
                   std::function<void(std::optional<AdError>)> done);
    // Whether a show of this format is to fail: a scripted failure, else a showFailRate draw. The
    // reason goes to `message`.
    bool TakeShowFailure(AdFormat format, std::string& message);
    // The lane the events of a new ad go to (see eventThreads).
    size_t NextLane();
    // Hands an event to the executor of `lane` (any number: taken modulo the lanes there are),
    // after its eventDelay when raised on the main loop.
    void Deliver(std::function<void()> event, size_t lane = 0);
    // Opens the full-screen overlay; nullptr while another one shows. `onCountdownEnd` runs once when
    // the countdown reaches 0, `onCloseTapped` when the close button is tapped (main loop).
    GameObject* OpenOverlay(bool rewarded, std::function<void()> onCountdownEnd,
                            std::function<void()> onCloseTapped);
    // Removes the overlay (if it is still there) and sends the resume notice at the next frame.
    void CloseOverlay(GameObject* overlay);
    bool IsOverlayShowing() const;
    // Builds a banner strip, hidden; the banner owns it from then on.
    GameObject* CreateBannerStrip(AdSize size, AdPosition position);

    Engine& engine() { return engine_; }
    // Waits until every event handed to an executor so far has run, at most `timeout` of real
    // time (a safety net): true when they all ran. Events still held back by eventDelay are not
    // handed over yet: they wait for game time (tests).
    bool WaitForDelivery(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Events held back by eventDelay on the game's clock, not handed over yet (main thread).
    size_t heldCount() const;
    // Events run so far on all lanes (tests).
    uint64_t deliveredCount();

private:
    const nlohmann::ordered_json* Setting(const char* key) const;
    double NumberSetting(const char* key, double fallback, double min, double max);
    bool BoolSetting(const char* key, bool fallback);
    std::optional<AdOutcome> TakeScripted(AdFormat format, bool load);
    void NotifyPauseNextFrame(bool paused);

    Engine& engine_;
    uint64_t generation_;
    std::deque<ScriptedAdOutcome> script_;
    std::optional<double> latencyOverride_;
    std::mt19937 rng_;
    Ref<GameObject> overlay_;
    std::set<std::string> warned_;  // settings already reported as bad

    // One lane of events: its executor, and on the main loop the events it holds back for their
    // delay with the generator of those delays.
    struct Lane {
        std::unique_ptr<AdEventExecutor> executor;
        std::mt19937 rng;                        // main thread only
        std::deque<std::function<void()>> held;  // main thread only, oldest first
    };
    // The index of the lane `lane` goes to among at least `atLeast` lanes, made as needed, and
    // the lane of an index (any thread).
    size_t LaneIndex(size_t lane, size_t atLeast);
    Lane& LaneAt(size_t index);
    std::vector<Lane*> Lanes();
    // The timer of a held event: hands the lane's oldest held event over.
    void HandOverHeld(size_t lane);

    uint32_t seed_ = 1;
    AdEventExecutorFactory makeExecutor_;
    // Made when the first event is handed over, more when eventThreads asks for them; never
    // removed until the network goes. Last: their executors are joined first.
    mutable std::mutex lanesMutex_;
    std::vector<std::unique_ptr<Lane>> lanes_;
};

}  // namespace eng
