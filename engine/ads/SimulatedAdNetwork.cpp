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
    rng_.seed(static_cast<std::mt19937::result_type>(NumberSetting("seed", 1, 0, 4294967295.0)));
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;  // the worker is joined first (declared last)

// ---------------------------------------------------------------- settings

const nlohmann::ordered_json* SimulatedAdNetwork::Setting(const char* key) const {
    const auto& s = engine_.settings();
    if (!s.is_object()) return nullptr;
    std::string flat = std::string("ads.") + key;
    if (auto it = s.find(flat); it != s.end()) return &*it;
    if (auto ads = s.find("ads"); ads != s.end() && ads->is_object())
        if (auto it = ads->find(key); it != ads->end()) return &*it;
    return nullptr;
}

double SimulatedAdNetwork::NumberSetting(const char* key, double fallback, double min, double max) {
    const auto* v = Setting(key);
    if (!v) return fallback;
    if (v->is_number()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d >= min && d <= max) return d;
    }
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
        Log::Warning(std::string("settings.json: field 'ads.") + key + "': expected true or false, got " + v->dump() +
                     "; using " + (fallback ? "true" : "false"));
    return fallback;
}

double SimulatedAdNetwork::loadLatency() {
    return latencyOverride_ ? *latencyOverride_ : NumberSetting("loadLatency", 0.5, 0, 3600);
}
double SimulatedAdNetwork::fillRate() { return NumberSetting("fillRate", 1.0, 0, 1); }
double SimulatedAdNetwork::showSeconds(bool rewarded) {
    return rewarded ? NumberSetting("rewardedSeconds", 5, 0, 3600) : NumberSetting("interstitialSeconds", 3, 0, 3600);
}
bool SimulatedAdNetwork::waitForEvents() { return BoolSetting("waitForEvents", true); }

// ---------------------------------------------------------------- AdsSdk

void SimulatedAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    if (!onComplete) return;
    std::weak_ptr<SimulatedAdNetwork> weak = shared_from_this();
    // A real SDK answers after a round trip; here the answer comes with the next frame.
    engine_.timers().NextFrame([weak, onComplete = std::move(onComplete)]() mutable {
        auto self = weak.lock();
        if (!self) return;
        AdapterStatusMap map;
        bool reachable = self->engine_.platform().internetReachability() != NetworkReachability::NotReachable;
        map.Set(kAdapterName, reachable ? AdapterState::Ready : AdapterState::NotReady);
        self->Deliver([onComplete = std::move(onComplete), map] { onComplete(map); });
    });
}

void SimulatedAdNetwork::RunOnMainLoop(std::function<void()> action) {
    if (!action) return;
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
    int h = static_cast<int>(std::lround(narrow * 170.0f / 1080.0f));
    return {w, std::min(h, w)};
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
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
    for (auto it = script_.begin(); it != script_.end(); ++it)
        if (it->AppliesTo(format, load)) {
            AdOutcome o = it->outcome;
            script_.erase(it);
            return o;
        }
    return std::nullopt;
}

bool SimulatedAdNetwork::TakeScriptedShowFailure(AdFormat format) {
    return TakeScripted(format, false) == AdOutcome::ShowFail;
}

void SimulatedAdNetwork::BeginLoad(const std::string& adUnitId, std::optional<AdFormat> format,
                                   std::function<void(std::optional<AdError>)> done) {
    std::optional<AdOutcome> outcome = format ? TakeScripted(*format, true) : std::nullopt;
    std::weak_ptr<SimulatedAdNetwork> weak = shared_from_this();
    engine_.timers().After(loadLatency(), [weak, adUnitId, outcome, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) return;
        std::optional<AdError> error;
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
        else if (std::uniform_real_distribution<double>(0.0, 1.0)(self->rng_) >= self->fillRate())
            error = AdError{"No fill: the network has no ad to serve right now."};
        done(error);
    });
}

void SimulatedAdNetwork::Deliver(std::function<void()> event) { worker_.Deliver(std::move(event), waitForEvents()); }

void SimulatedAdNetwork::NotifyPauseNextFrame(bool paused) {
    const uint64_t generation = generation_;
    engine_.timers().NextFrame([paused, generation] {
        Engine* e = Engine::Current();
        if (e && e->generation() == generation) e->NotifyPause(paused);
    });
}

GameObject* SimulatedAdNetwork::OpenOverlay(bool rewarded, std::function<void()> onCountdownEnd,
                                            std::function<void()> onCloseTapped) {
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
    if (overlay_.Get() == overlay) overlay_.Reset();
    engine_.Destroy(overlay);
    NotifyPauseNextFrame(false);
}

bool SimulatedAdNetwork::IsOverlayShowing() const {
    GameObject* go = overlay_.Get();
    return go && !go->IsDestroyPending();
}

GameObject* SimulatedAdNetwork::CreateBannerStrip(AdSize size, AdPosition position) {
    return AdBannerStrip::Build(engine_, size, position);
}

}  // namespace eng
