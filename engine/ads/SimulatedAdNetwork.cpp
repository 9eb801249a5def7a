/*
 * Turns ad requests into timed work on the engine's main loop and hands the results to event
 * worker threads. A load takes or draws its outcome, waits on an engine timer and calls the ad
 * back on the main loop; the ad then passes its event to Deliver, which picks a worker by lane.
 * Settings are looked up at each use, apart from the seed, which is read once at construction.
 * Loads, shows and lane choices share one random generator, so the order of calls decides what
 * each of them draws.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdBannerStrip.h"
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
constexpr const char* kErrorTestId = "error_test";

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine) : engine_(engine), generation_(engine.generation()) {
    // The upper limit is the largest uint32_t, so the cast cannot overflow; a fraction is dropped,
    // 7.9 seeding with 7.
    seed_ = static_cast<uint32_t>(NumberSetting("seed", 1, 0, 4294967295.0));
    rng_.seed(seed_);
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;  // the workers are joined first (declared last)

// ---------------------------------------------------------------- settings

const nlohmann::ordered_json* SimulatedAdNetwork::Setting(const char* key) const {
    const auto& s = engine_.settings();
    if (!s.is_object()) return nullptr;
    std::string flat = std::string("ads.") + key;
    // The flat key wins over the nested one: with "ads.fillRate": 0.2 beside "ads": {"fillRate":
    // 0.9} the result is 0.2. The pointer leads into the engine's settings, so callers read it at
    // once and do not keep it.
    if (auto it = s.find(flat); it != s.end()) return &*it;
    if (auto ads = s.find("ads"); ads != s.end() && ads->is_object())
        if (auto it = ads->find(key); it != ads->end()) return &*it;
    return nullptr;
}

// Both limits are inclusive. A number outside them is not clamped but replaced by the fallback: a
// fillRate of 1.5 gives 1.0, a loadLatency of -1 gives 0.5.
double SimulatedAdNetwork::NumberSetting(const char* key, double fallback, double min, double max) {
    const auto* v = Setting(key);
    if (!v) return fallback;
    if (v->is_number()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d >= min && d <= max) return d;
    }
    // insert reports true only for a key not seen before, so a bad setting that is read at each
    // event is logged once per network.
    if (warned_.insert(key).second)
        Log::Warning(std::string("settings.json: field 'ads.") + key + "': expected a number from " +
                     std::to_string(min) + " to " + std::to_string(max) + ", got " + v->dump() + "; using " +
                     std::to_string(fallback));
    return fallback;
}

bool SimulatedAdNetwork::BoolSetting(const char* key, bool fallback) {
    const auto* v = Setting(key);
    if (!v) return fallback;
    // Only a JSON boolean counts; 0, 1 or the string "true" leads to the warning and the fallback.
    if (v->is_boolean()) return v->get<bool>();
    if (warned_.insert(key).second)
        Log::Warning(std::string("settings.json: field 'ads.") + key + "': expected true or false, got " + v->dump() +
                     "; using " + (fallback ? "true" : "false"));
    return fallback;
}

double SimulatedAdNetwork::loadLatency() {
    // The override wins over the setting and does not pass through its 0 to 3600 range check.
    return latencyOverride_ ? *latencyOverride_ : NumberSetting("loadLatency", 0.5, 0, 3600);
}
double SimulatedAdNetwork::fillRate() { return NumberSetting("fillRate", 1.0, 0, 1); }
double SimulatedAdNetwork::showSeconds(bool rewarded) {
    return rewarded ? NumberSetting("rewardedSeconds", 5, 0, 3600) : NumberSetting("interstitialSeconds", 3, 0, 3600);
}
bool SimulatedAdNetwork::waitForEvents() { return BoolSetting("waitForEvents", true); }
double SimulatedAdNetwork::loadLatencyJitter() { return NumberSetting("loadLatencyJitter", 0, 0, 3600); }
double SimulatedAdNetwork::loadFailRate() { return NumberSetting("loadFailRate", 0, 0, 1); }
double SimulatedAdNetwork::showFailRate() { return NumberSetting("showFailRate", 0, 0, 1); }
// The cast drops a fraction, so 2.9 gives 2. The lower limit of 1 matters to Deliver, which
// divides by the number of workers.
int SimulatedAdNetwork::eventThreads() { return static_cast<int>(NumberSetting("eventThreads", 1, 1, 16)); }
double SimulatedAdNetwork::eventDelay() { return NumberSetting("eventDelay", 0, 0, 1); }

// ---------------------------------------------------------------- AdsSdk

void SimulatedAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    if (!onComplete) return;
    std::weak_ptr<SimulatedAdNetwork> weak = shared_from_this();
    // A real SDK answers after a round trip; here the answer comes with the next frame.
    engine_.timers().NextFrame([weak, onComplete = std::move(onComplete)]() mutable {
        auto self = weak.lock();
        if (!self) return;
        AdapterStatusMap map;
        // Reachability is read when the frame comes, not when Initialize was called.
        bool reachable = self->engine_.platform().internetReachability() != NetworkReachability::NotReachable;
        map.Set(kAdapterName, reachable ? AdapterState::Ready : AdapterState::NotReady);
        self->Deliver([onComplete = std::move(onComplete), map] { onComplete(map); }, self->NextLane());
    });
}

void SimulatedAdNetwork::RunOnMainLoop(std::function<void()> action) {
    if (!action) return;
    // On the main thread the action is put off rather than run inline, so the caller finishes its
    // own work first.
    if (engine_.IsMainThread()) {
        engine_.timers().NextFrame(std::move(action));
        return;
    }
    // Another thread: the queue runs it at the start of the next frame.
    engine_.mainThread().Post(std::move(action));
}

AdSize SimulatedAdNetwork::AnchoredAdaptiveBannerSize(int width) {
    Vec2 screen = engine_.render().screenSize();
    int w = width == AdSize::kFullWidth ? static_cast<int>(std::lround(screen.x)) : std::max(width, 0);
    // The band the game reserves: 170 of the 1080 reference pixels of the screen's narrow side,
    // at most as tall as the width allows.
    float narrow = std::min(screen.x, screen.y);
    // A narrow side of 1080 gives 170 and one of 720 gives 113. With a requested width of 100 on
    // the first screen the height drops to 100 as well, and a width clamped to 0 makes the height
    // 0.
    int h = static_cast<int>(std::lround(narrow * 170.0f / 1080.0f));
    return {w, std::min(h, w)};
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    // Only the width is resolved, and only once: the banner keeps the screen width of this moment,
    // and the height stays as the caller gave it.
    if (size.width == AdSize::kFullWidth) size.width = AnchoredAdaptiveBannerSize(AdSize::kFullWidth).width;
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
    // Outcomes that do not apply are passed over and keep their place: an interstitial load skips
    // one queued for rewarded ads only and takes the next that fits.
    for (auto it = script_.begin(); it != script_.end(); ++it)
        if (it->AppliesTo(format, load)) {
            AdOutcome o = it->outcome;
            script_.erase(it);
            return o;
        }
    return std::nullopt;
}

bool SimulatedAdNetwork::TakeShowFailure(AdFormat format, std::string& message) {
    // Taking the outcome removes it from the queue even when it is not ShowFail; the random draw
    // below then decides.
    if (TakeScripted(format, false) == AdOutcome::ShowFail) {
        message = "The ad could not be played (scripted failure).";
        return true;
    }
    double rate = showFailRate();
    // The rate is tested first so that a rate of 0 uses up no random number and leaves the later
    // draws as they were. A draw lies below 1, so a rate of 1 fails each show.
    if (rate > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate) {
        message = "The ad could not be played (simulated failure).";
        return true;
    }
    return false;
}

size_t SimulatedAdNetwork::NextLane() {
    int threads = eventThreads();
    // With one thread nothing is drawn, so making an ad does not shift the random sequence; with 4
    // threads the lanes are 0 to 3.
    if (threads <= 1) return 0;
    return std::uniform_int_distribution<size_t>(0, static_cast<size_t>(threads) - 1)(rng_);
}

void SimulatedAdNetwork::BeginLoad(const std::string& adUnitId, std::optional<AdFormat> format,
                                   std::function<void(std::optional<AdError>)> done) {
    // Taken when the load starts, so outcomes are matched in the order of the Load calls even if
    // jitter makes the loads end in another order.
    std::optional<AdOutcome> outcome = format ? TakeScripted(*format, true) : std::nullopt;
    std::weak_ptr<SimulatedAdNetwork> weak = shared_from_this();
    double latency = loadLatency();
    // A latency of 0.5 with a jitter of 2 gives a wait between 0.5 and 2.5 seconds.
    if (double jitter = loadLatencyJitter(); jitter > 0) latency += std::uniform_real_distribution<double>(0, jitter)(rng_);
    engine_.timers().After(latency, [weak, adUnitId, outcome, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) return;
        std::optional<AdError> error;
        // The first failure that matches wins: scripted, bad ad unit id, unreachable network,
        // random failure, no fill. Reachability and the rates are read after the wait, so a
        // connection lost meanwhile fails the load. The fill draw lies from 0 up to but below 1: a
        // fillRate of 1 lets each load through, and 0 lets none.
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
        done(error);
    });
}

void SimulatedAdNetwork::Deliver(std::function<void()> event, size_t lane) {
    const bool main = engine_.IsMainThread();
    // Only the main loop waits (a worker waiting for another could end up waiting for itself), and
    // only it reads the settings.
    const bool wait = main && waitForEvents();
    const double delay = main ? eventDelay() : 0;
    const size_t threads = main ? static_cast<size_t>(eventThreads()) : 1;
    AdEventThread* worker = nullptr;
    {
        // The lock covers the worker list only and is released before the hand-over. Waiting with
        // it held would deadlock if the handler being waited for called Deliver itself. The
        // pointer stays good, as growing the vector moves the unique_ptrs and not the threads they
        // own.
        std::lock_guard lock(workersMutex_);
        while (workers_.size() < threads)  // off the main loop: the first, if none is made yet
            workers_.push_back(std::make_unique<AdEventThread>(seed_ + static_cast<uint32_t>(workers_.size())));
        // Lane 5 with 4 workers goes to worker 1. The list may be longer than the current
        // eventThreads, since lowering the setting removes no worker.
        worker = workers_[lane % workers_.size()].get();
    }
    worker->SetMaxDelay(delay);
    worker->Deliver(std::move(event), wait);
}

// Returns a copy of the list so that callers can wait on a worker without holding the lock that
// Deliver needs.
std::vector<AdEventThread*> SimulatedAdNetwork::Workers() {
    std::lock_guard lock(workersMutex_);
    std::vector<AdEventThread*> out;
    for (auto& w : workers_) out.push_back(w.get());
    return out;
}

void SimulatedAdNetwork::FlushEvents() {
    for (AdEventThread* w : Workers()) w->Flush();
}

uint64_t SimulatedAdNetwork::deliveredCount() {
    uint64_t n = 0;
    // The workers are read one after another, so the sum is exact only while no events are in
    // flight; call FlushEvents first for a settled count.
    for (AdEventThread* w : Workers()) n += w->deliveredCount();
    return n;
}

void SimulatedAdNetwork::NotifyPauseNextFrame(bool paused) {
    // The generation is captured instead of a pointer: the notice still goes out if the network
    // has gone by then, but is dropped if a different engine is current.
    const uint64_t generation = generation_;
    engine_.timers().NextFrame([paused, generation] {
        Engine* e = Engine::Current();
        if (e && e->generation() == generation) e->NotifyPause(paused);
    });
}

GameObject* SimulatedAdNetwork::OpenOverlay(bool rewarded, std::function<void()> onCountdownEnd,
                                            std::function<void()> onCloseTapped) {
    // Refused before anything is built, so no pause notice is sent without an overlay to end it.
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
    // Forgets the overlay only if it is the recorded one, so closing an older overlay cannot clear
    // the record of a newer one.
    if (overlay_.Get() == overlay) overlay_.Reset();
    engine_.Destroy(overlay);
    NotifyPauseNextFrame(false);
}

bool SimulatedAdNetwork::IsOverlayShowing() const {
    GameObject* go = overlay_.Get();
    // An overlay already marked for destruction counts as gone, which lets the next ad open
    // without waiting for the object to be removed.
    return go && !go->IsDestroyPending();
}

GameObject* SimulatedAdNetwork::CreateBannerStrip(AdSize size, AdPosition position) {
    return AdBannerStrip::Build(engine_, size, position);
}

}  // namespace eng
