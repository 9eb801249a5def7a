/*
 * Plays the part of an ad network using the engine's timers, settings and seeded random numbers. A
 * load draws its latency, picks success or an error when its timer fires and reports back on the
 * main loop; resulting events go through Deliver to a lane, which has its own executor, random
 * generator and queue of held events. lanesMutex_ guards the list of lanes, since handlers on
 * worker threads deliver too, while held queues, settings and rng_ belong to the main loop.
 * Delayed work holds the network weakly and does nothing once it is gone.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdBannerStrip.h"
#include "engine/ads/AdEventThread.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/SimulatedBannerAd.h"
#include "engine/ads/SimulatedFullScreenAd.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {

constexpr const char* kAdapterName = "eng.SimulatedAdNetwork";
// A load for this ad unit id ends in an error, whatever the reachability and the random rates.
constexpr const char* kErrorTestId = "error_test";

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, AdEventExecutorFactory makeExecutor)
    : engine_(engine), generation_(engine.generation()), makeExecutor_(std::move(makeExecutor)) {
    // An empty factory means a worker thread per lane.
    if (!makeExecutor_) makeExecutor_ = [] { return std::make_unique<AdEventThread>(); };
    // The upper bound is the largest 32-bit unsigned value, so the cast cannot overflow. The seed
    // is read only here; a later change of the setting has no effect on this network.
    seed_ = static_cast<uint32_t>(NumberSetting("seed", 1, 0, 4294967295.0));
    rng_.seed(seed_);
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;  // the lanes' executors go first (declared last)

// ---------------------------------------------------------------- settings

const nlohmann::ordered_json* SimulatedAdNetwork::Setting(const char* key) const {
    const auto& s = engine_.settings();
    if (!s.is_object()) return nullptr;
    std::string flat = std::string("ads.") + key;
    // The flat key wins: with both "ads.fillRate" and an "ads" object holding fillRate, the flat
    // one is used. The pointer refers into the engine's settings, so use it at once and do not
    // keep it.
    if (auto it = s.find(flat); it != s.end()) return &*it;
    if (auto ads = s.find("ads"); ads != s.end() && ads->is_object())
        if (auto it = ads->find(key); it != ads->end()) return &*it;
    return nullptr;
}

// Bounds are inclusive, and a value outside them is replaced by the fallback, not clamped:
// eventThreads 20 gives 1, not 16.
double SimulatedAdNetwork::NumberSetting(const char* key, double fallback, double min, double max) {
    const auto* v = Setting(key);
    if (!v) return fallback;
    if (v->is_number()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d >= min && d <= max) return d;
    }
    // Settings are read again at each use, so the insert into warned_ limits a bad field to one
    // warning.
    if (warned_.insert(key).second)
        Log::Warning(std::string("settings.json: field 'ads.") + key + "': expected a number from " +
                     std::to_string(min) + " to " + std::to_string(max) + ", got " + v->dump() + "; using " +
                     std::to_string(fallback));
    return fallback;
}

bool SimulatedAdNetwork::BoolSetting(const char* key, bool fallback) {
    const auto* v = Setting(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (warned_.insert(key).second)
        Log::Warning(std::string("settings.json: field 'ads.") + key + "': expected true or false, got " +
                     v->dump() + "; using " + (fallback ? "true" : "false"));
    return fallback;
}

double SimulatedAdNetwork::loadLatency() {
    // The override replaces the setting outright and skips its range check; jitter is still added
    // in BeginLoad.
    return latencyOverride_ ? *latencyOverride_ : NumberSetting("loadLatency", 0.5, 0, 3600);
}
double SimulatedAdNetwork::fillRate() {
    return NumberSetting("fillRate", 1.0, 0, 1);
}
double SimulatedAdNetwork::showSeconds(bool rewarded) {
    return rewarded ? NumberSetting("rewardedSeconds", 5, 0, 3600)
                    : NumberSetting("interstitialSeconds", 3, 0, 3600);
}
bool SimulatedAdNetwork::waitForEvents() {
    return BoolSetting("waitForEvents", true);
}
double SimulatedAdNetwork::loadLatencyJitter() {
    return NumberSetting("loadLatencyJitter", 0, 0, 3600);
}
double SimulatedAdNetwork::loadFailRate() {
    return NumberSetting("loadFailRate", 0, 0, 1);
}
double SimulatedAdNetwork::showFailRate() {
    return NumberSetting("showFailRate", 0, 0, 1);
}
int SimulatedAdNetwork::eventThreads() {
    // The cast drops any fraction, so 2.9 gives 2 threads.
    return static_cast<int>(NumberSetting("eventThreads", 1, 1, 16));
}
double SimulatedAdNetwork::eventDelay() {
    return NumberSetting("eventDelay", 0, 0, 60);
}

// ---------------------------------------------------------------- AdsSdk

void SimulatedAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    if (!onComplete) return;
    // shared_from_this throws unless a shared_ptr owns the network, so it must be created as one.
    // If the network goes before the next frame, onComplete is not called.
    std::weak_ptr<SimulatedAdNetwork> weak = shared_from_this();
    // A real SDK answers after a round trip; here the answer comes with the next frame.
    engine_.timers().NextFrame([weak, onComplete = std::move(onComplete)]() mutable {
        auto self = weak.lock();
        if (!self) return;
        AdapterStatusMap map;
        // Reachability is read when the answer is made, not when Initialize was called. The map is
        // then copied into the event, so the worker reads nothing from the network.
        bool reachable = self->engine_.platform().internetReachability() != NetworkReachability::NotReachable;
        map.Set(kAdapterName, reachable ? AdapterState::Ready : AdapterState::NotReady);
        self->Deliver([onComplete = std::move(onComplete), map] { onComplete(map); }, self->NextLane());
    });
}

void SimulatedAdNetwork::RunOnMainLoop(std::function<void()> action) {
    if (!action) return;
    // Timers are used from the main thread only; other threads go through the engine's queue.
    // Either way the action runs later, not inside this call.
    if (engine_.IsMainThread()) {
        engine_.timers().NextFrame(std::move(action));
        return;
    }
    // Another thread: the queue runs it at the start of the next frame.
    engine_.mainThread().Post(std::move(action));
}

AdSize SimulatedAdNetwork::AnchoredAdaptiveBannerSize(int width) {
    Vec2 screen = engine_.render().screenSize();
    // A negative width other than kFullWidth becomes 0, which also makes the height 0.
    int w = width == AdSize::kFullWidth ? static_cast<int>(std::lround(screen.x)) : std::max(width, 0);
    // The band the game reserves: 170 of the 1080 reference pixels of the screen's narrow side,
    // at most as tall as the width allows.
    float narrow = std::min(screen.x, screen.y);
    // On a 720 by 1280 screen this is 720 * 170 / 1080, rounded to 113; a requested width of 100
    // then gives 100 by 100.
    int h = static_cast<int>(std::lround(narrow * 170.0f / 1080.0f));
    return {w, std::min(h, w)};
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    // The full-width marker is resolved now, so the banner keeps this width if the screen changes
    // later. The height stays as passed in.
    if (size.width == AdSize::kFullWidth) size.width = AnchoredAdaptiveBannerSize(AdSize::kFullWidth).width;
    // The ad gets a weak pointer, so an ad the game still holds does not keep the network alive.
    return std::make_shared<SimulatedBannerAd>(weak_from_this(), adUnitId, size, position);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<SimulatedInterstitialAd>(weak_from_this(), adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewarded(const std::string& adUnitId) {
    return std::make_shared<SimulatedRewardedAd>(weak_from_this(), adUnitId);
}

// ---------------------------------------------------------------- loads and shows

std::optional<AdOutcome> SimulatedAdNetwork::TakeScripted(AdFormat format, bool load) {
    // Takes the first entry that fits and leaves the others in place: with ShowFail then NoFill
    // for any format, a load uses up NoFill and ShowFail waits for a show. An Ok entry is used up
    // as well.
    for (auto it = script_.begin(); it != script_.end(); ++it)
        if (it->AppliesTo(format, load)) {
            AdOutcome o = it->outcome;
            script_.erase(it);
            return o;
        }
    return std::nullopt;
}

// A scripted Ok is consumed here but does not force success; the random rate still applies.
// message is written only when the result is true.
bool SimulatedAdNetwork::TakeShowFailure(AdFormat format, std::string& message) {
    if (TakeScripted(format, false) == AdOutcome::ShowFail) {
        message = "The ad could not be played (scripted failure).";
        return true;
    }
    double rate = showFailRate();
    // Draws lie in [0, 1), so a rate of 1 fails each time. With a rate of 0 nothing is drawn,
    // which leaves the seeded sequence as it was for later decisions.
    if (rate > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate) {
        message = "The ad could not be played (simulated failure).";
        return true;
    }
    return false;
}

size_t SimulatedAdNetwork::NextLane() {
    int threads = eventThreads();
    if (threads <= 1) return 0;
    // Both ends of this distribution are included, hence the minus one: 4 threads give lanes 0 to
    // 3.
    return std::uniform_int_distribution<size_t>(0, static_cast<size_t>(threads) - 1)(rng_);
}

void SimulatedAdNetwork::BeginLoad(const std::string& adUnitId, std::optional<AdFormat> format,
                                   std::function<void(std::optional<AdError>)> done) {
    // The script entry is taken when the load begins, so overlapping loads get their outcomes in
    // the order they were started, whichever finishes first. A load without a format leaves the
    // script alone.
    std::optional<AdOutcome> outcome = format ? TakeScripted(*format, true) : std::nullopt;
    std::weak_ptr<SimulatedAdNetwork> weak = shared_from_this();
    double latency = loadLatency();
    // A latency of 0.5 with a jitter of 2 ends between 0.5 and 2.5 seconds, so a later load can
    // finish before an earlier one.
    if (double jitter = loadLatencyJitter(); jitter > 0)
        latency += std::uniform_real_distribution<double>(0, jitter)(rng_);
    engine_.timers().After(latency, [weak, adUnitId, outcome, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) return;
        std::optional<AdError> error;
        // The first matching cause wins: script, ad unit id, reachability, then the random rates.
        // A scripted Ok falls through to the ordinary checks. The fill draw is below 1, so a
        // fillRate of 1 always fills and 0 never does.
        if (outcome == AdOutcome::LoadFail)
            error = AdError{"Internal error: the ad request failed (scripted failure)."};
        else if (outcome == AdOutcome::NoFill)
            error = AdError{"No fill: the network has no ad to serve right now (scripted)."};
        else if (adUnitId == kErrorTestId)
            error = AdError{"Invalid request: the ad unit id 'error_test' is not valid."};
        else if (adUnitId.empty())
            error = AdError{"Invalid request: no ad unit id was given."};
        else if (self->engine_.platform().internetReachability() == NetworkReachability::NotReachable)
            error = AdError{"Network error: the ad server cannot be reached."};
        else if (double rate = self->loadFailRate();
                 rate > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(self->rng_) < rate)
            error = AdError{"Internal error: the ad request failed (simulated failure)."};
        else if (std::uniform_real_distribution<double>(0.0, 1.0)(self->rng_) >= self->fillRate())
            error = AdError{"No fill: the network has no ad to serve right now."};
        // An empty error means success. This still runs on the main loop; SimulatedAdLoad updates
        // the ad's state here before it hands the event to a lane.
        done(error);
    });
}

// Adds lanes until there are atLeast, and at least one so the modulo has a divisor. Lanes are not
// removed when eventThreads drops, as events may still be queued on them. With 4 lanes, lane 5
// maps to 1.
size_t SimulatedAdNetwork::LaneIndex(size_t lane, size_t atLeast) {
    std::lock_guard lock(lanesMutex_);
    while (lanes_.size() < std::max<size_t>(atLeast, 1)) {
        auto l = std::make_unique<Lane>();
        l->executor = makeExecutor_();
        // Each lane has its own generator, so delays drawn on one do not shift another's or the
        // network's sequence. With seed 10 the lanes get 10, 11, 12 and so on.
        l->rng.seed(seed_ + static_cast<uint32_t>(lanes_.size()));
        lanes_.push_back(std::move(l));
    }
    return lane % lanes_.size();
}

SimulatedAdNetwork::Lane& SimulatedAdNetwork::LaneAt(size_t index) {
    std::lock_guard lock(lanesMutex_);
    // The reference stays valid after the lock is released: lanes_ holds pointers, so growing it
    // does not move a Lane.
    return *lanes_.at(index);
}

void SimulatedAdNetwork::Deliver(std::function<void()> event, size_t lane) {
    if (!event) return;
    if (!engine_.IsMainThread()) {
        // An event raised by another event: no delay, no waiting (a lane waiting for another could
        // end up waiting for itself), and no settings read off the main loop.
        LaneAt(LaneIndex(lane, 1)).executor->Deliver(std::move(event), false);
        return;
    }
    // Only this main-loop path reads eventThreads and grows the lanes to that number.
    const size_t index = LaneIndex(lane, static_cast<size_t>(eventThreads()));
    Lane& l = LaneAt(index);
    const double most = eventDelay();
    // With the delay switched off, a new event must still queue behind those already held, or it
    // would overtake them; it then gets a timer of zero.
    if (most <= 0 && l.held.empty()) {
        l.executor->Deliver(std::move(event), waitForEvents());
        return;
    }
    // Held back on the game's clock. Each held event has one timer, and each timer hands over the
    // lane's oldest held event, so the lane keeps its order whichever timer fires first.
    const double delay = most > 0 ? std::uniform_real_distribution<double>(0, most)(l.rng) : 0;
    // If A draws 2 seconds and B, delivered after it, 0.5, the timer at 0.5 hands over A and the
    // one at 2 hands over B.
    l.held.push_back(std::move(event));
    std::weak_ptr<SimulatedAdNetwork> weak = shared_from_this();
    engine_.timers().After(delay, [weak, index] {
        if (auto self = weak.lock()) self->HandOverHeld(index);
    });
}

void SimulatedAdNetwork::HandOverHeld(size_t index) {
    Lane& l = LaneAt(index);
    if (l.held.empty()) return;
    std::function<void()> event = std::move(l.held.front());
    l.held.pop_front();
    l.executor->Deliver(std::move(event), waitForEvents());
}

// Copies the pointers so that callers can wait on executors without holding lanesMutex_. A handler
// that delivers another event needs that mutex, and would be stuck while its waiter held it.
std::vector<SimulatedAdNetwork::Lane*> SimulatedAdNetwork::Lanes() {
    std::lock_guard lock(lanesMutex_);
    std::vector<Lane*> out;
    for (auto& l : lanes_) out.push_back(l.get());
    return out;
}

// Covers events already given to executors; those held back by eventDelay are not waited for, see
// heldCount. The timeout is for the whole call, not for each lane.
bool SimulatedAdNetwork::WaitForDelivery(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    // Until a whole pass over the lanes finds nothing new: an event may hand another to a lane
    // already waited for.
    for (;;) {
        uint64_t before = 0;
        std::vector<Lane*> lanes = Lanes();
        for (Lane* l : lanes) before += l->executor->handedOverCount();
        for (Lane* l : lanes) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Past the deadline the remaining time is raised to 0, which turns the wait into a
            // plain check.
            if (!l->executor->WaitUntilDelivered(std::max(left, std::chrono::milliseconds(0)))) return false;
        }
        uint64_t after = 0;
        // The lanes are fetched again so that new ones count too. If before was 5 and a handler
        // handed over one more, after is 6 and another pass follows.
        for (Lane* l : Lanes()) after += l->executor->handedOverCount();
        if (after == before) return true;
    }
}

// The mutex covers the list of lanes, not their held queues, which change on the main loop; call
// this from there.
size_t SimulatedAdNetwork::heldCount() const {
    std::lock_guard lock(lanesMutex_);
    size_t n = 0;
    for (auto& l : lanes_) n += l->held.size();
    return n;
}

// Lanes are read one after another, so the sum is not a snapshot while workers run.
uint64_t SimulatedAdNetwork::deliveredCount() {
    uint64_t n = 0;
    for (Lane* l : Lanes()) n += l->executor->deliveredCount();
    return n;
}

void SimulatedAdNetwork::NotifyPauseNextFrame(bool paused) {
    // The timer captures the generation instead of the network, so the notice still arrives if the
    // network has gone, but not at an engine of another generation.
    const uint64_t generation = generation_;
    engine_.timers().NextFrame([paused, generation] {
        Engine* e = Engine::Current();
        if (e && e->generation() == generation) e->NotifyPause(paused);
    });
}

GameObject* SimulatedAdNetwork::OpenOverlay(bool rewarded, std::function<void()> onCountdownEnd,
                                            std::function<void()> onCloseTapped) {
    // Only one full-screen ad can be open. On a null result neither callback is kept and no pause
    // is sent, so the caller must treat it as a show that did not start.
    if (IsOverlayShowing()) return nullptr;
    GameObject* go = AdOverlay::Build(engine_, rewarded, showSeconds(rewarded), std::move(onCountdownEnd),
                                      std::move(onCloseTapped));
    overlay_ = go;
    // The game goes to the background behind a full-screen ad.
    NotifyPauseNextFrame(true);
    return go;
}

void SimulatedAdNetwork::CloseOverlay(GameObject* overlay) {
    if (!overlay) return;
    // Closing an overlay that is not the tracked one must not make the network forget the one on
    // screen.
    if (overlay_.Get() == overlay) overlay_.Reset();
    engine_.Destroy(overlay);
    NotifyPauseNextFrame(false);
}

bool SimulatedAdNetwork::IsOverlayShowing() const {
    GameObject* go = overlay_.Get();
    // An object marked for destruction can still be reachable; not counting it lets another ad
    // open straight away.
    return go && !go->IsDestroyPending();
}

GameObject* SimulatedAdNetwork::CreateBannerStrip(AdSize size, AdPosition position) {
    return AdBannerStrip::Build(engine_, size, position);
}

}  // namespace eng
