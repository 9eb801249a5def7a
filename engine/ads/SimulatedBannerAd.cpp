/*
 * Keeps one banner's state: a loaded flag set through SimulatedAdLoad and a strip object built on
 * the first show. Show does nothing until a load has succeeded; after that Show and Hide only
 * switch the strip on and off. The network is held weakly, and Load and Show do nothing once it
 * has gone.
 */
#include "engine/ads/SimulatedBannerAd.h"

#include "engine/ads/SimulatedAdLoad.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace eng {

SimulatedBannerAd::SimulatedBannerAd(std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId, AdSize size,
                                     AdPosition position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
    if (auto net = network_.lock()) lane_ = net->NextLane();
}

// May run on the worker thread (an event in flight holds the last reference): touches no object.
SimulatedBannerAd::~SimulatedBannerAd() = default;

void SimulatedBannerAd::Load(const AdRequest&) {
    auto net = network_.lock();
    if (!net || destroyed_) return;
    SimulatedAdLoad::Begin(*this, *net, std::nullopt);
}

void SimulatedBannerAd::Show() {
    auto net = network_.lock();
    if (!net || destroyed_ || !loaded_) return;
    GameObject* s = strip_.Get();
    // The strip is kept after Hide, so showing again reuses the same object.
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
    // A load completion still pending checks this flag and stops.
    destroyed_ = true;
    loaded_ = false;
    onLoaded.DisconnectAll();
    onFailedToLoad.DisconnectAll();
    if (GameObject* s = strip_.Get()) {
        // Goes through the current engine, not the network, so the strip is removed even if the
        // network has gone.
        if (Engine* e = Engine::Current()) e->Destroy(s);
    }
    strip_.Reset();
}

}  // namespace eng
