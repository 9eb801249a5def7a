#include "engine/ads/SimulatedBannerAd.h"

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace eng {

SimulatedBannerAd::SimulatedBannerAd(std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId, AdSize size,
                                     AdPosition position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// May run on the worker thread (an event in flight holds the last reference): touches no object.
SimulatedBannerAd::~SimulatedBannerAd() = default;

void SimulatedBannerAd::Load(const AdRequest&) {
    auto net = network_.lock();
    if (!net || destroyed_) return;
    loaded_ = false;
    loading_ = true;
    uint64_t serial = ++loadSerial_;
    std::weak_ptr<SimulatedBannerAd> weak = shared_from_this();
    net->BeginLoad(adUnitId_, std::nullopt, [weak, serial](std::optional<AdError> error) {
        auto self = weak.lock();
        if (!self || self->destroyed_ || serial != self->loadSerial_) return;
        auto n = self->network_.lock();
        if (!n) return;
        self->loading_ = false;
        self->loaded_ = !error;
        if (error)
            n->Deliver([self, e = *error] { self->onFailedToLoad.Raise(e); });
        else
            n->Deliver([self] { self->onLoaded.Raise(); });
    });
}

void SimulatedBannerAd::Show() {
    auto net = network_.lock();
    if (!net || destroyed_ || !loaded_) return;
    GameObject* s = strip_.Get();
    if (!s) {
        s = net->CreateBannerStrip(size_, position_);
        strip_ = s;
    }
    s->SetActive(true);
}

void SimulatedBannerAd::Hide() {
    if (GameObject* s = strip_.Get()) s->SetActive(false);
}

bool SimulatedBannerAd::IsShowing() const {
    GameObject* s = strip_.Get();
    return s && s->activeSelf() && !s->IsDestroyPending();
}

void SimulatedBannerAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    onLoaded.DisconnectAll();
    onFailedToLoad.DisconnectAll();
    if (GameObject* s = strip_.Get()) {
        if (Engine* e = Engine::Current()) e->Destroy(s);
    }
    strip_.Reset();
}

}  // namespace eng
