/*
 * Implements interstitial and rewarded ads as one template. Load sets loaded_ through
 * SimulatedAdLoad; Show spends it, opens the network's overlay and leaves callbacks there for the
 * countdown's end and the close button. A set overlay_ marks a show in progress. Queued events
 * hold the ad by shared pointer and so keep it alive, while the overlay's callbacks hold it
 * weakly.
 */
#include "engine/ads/SimulatedFullScreenAd.h"

#include "engine/ads/SimulatedAdLoad.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
template <class Ad>
const char* KindName() {
    return std::is_same_v<Ad, RewardedAd> ? "rewarded ad" : "interstitial";
}
}  // namespace

template <class Ad>
SimulatedFullScreenAd<Ad>::SimulatedFullScreenAd(std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {
    if (auto net = network_.lock()) lane_ = net->NextLane();
}

template <class Ad>
SimulatedFullScreenAd<Ad>::~SimulatedFullScreenAd() = default;

template <class Ad>
void SimulatedFullScreenAd<Ad>::Load(const AdRequest&) {
    auto net = network_.lock();
    if (!net || destroyed_) return;
    // Unlike a banner, a second load does not supersede the first; it returns before it can take a
    // scripted outcome.
    if (loading_) {
        Log::Warning(std::string("ads: the ") + KindName<Ad>() + " '" + adUnitId_ + "' is loading already; the second load is ignored");
        return;
    }
    SimulatedAdLoad::Begin(*this, *net, kRewarded ? AdFormat::Rewarded : AdFormat::Interstitial);
}

template <class Ad>
void SimulatedFullScreenAd<Ad>::FailShow(const std::string& message) {
    auto net = network_.lock();
    if (!net) return;
    auto self = this->shared_from_this();
    net->Deliver([self, message] { self->onFailedToShow.Raise(AdError{message}); }, lane_);
}

template <class Ad>
void SimulatedFullScreenAd<Ad>::Show() {
    auto net = network_.lock();
    if (!net || destroyed_) return;
    if (overlay_.Get()) return;  // showing already
    // loaded_ and loading_ are left alone here, so a load in flight carries on and its ad can
    // still be shown.
    if (!loaded_) return FailShow("The ad is not loaded yet.");
    loaded_ = false;  // a show uses the ad up, whether it plays or not
    // Tested before TakeShowFailure, so a show refused here uses up no scripted outcome and no
    // random draw.
    if (net->IsOverlayShowing()) return FailShow("Another full-screen ad is showing.");
    if (std::string why; net->TakeShowFailure(kRewarded ? AdFormat::Rewarded : AdFormat::Interstitial, why))
        return FailShow(why);

    rewardGranted_ = false;
    std::weak_ptr<SimulatedFullScreenAd> weak = this->shared_from_this();
    auto onEnd = [weak] {
        auto self = weak.lock();
        // An empty overlay_ means the ad was closed before the countdown ended, so no reward is
        // given.
        if (!self || self->destroyed_ || !self->overlay_.Get()) return;
        if constexpr (kRewarded) {
            self->rewardGranted_ = true;
            if (auto n = self->network_.lock())
                n->Deliver([self] { self->onUserEarnedReward.Raise(AdReward{}); }, self->lane_);
        }
    };
    auto onClose = [weak] {
        if (auto self = weak.lock()) self->OnCloseTapped();
    };
    // Stored before onOpening is handed over, so isShowing is already true when the handler runs.
    overlay_ = net->OpenOverlay(kRewarded, onEnd, onClose);
    auto self = this->shared_from_this();
    net->Deliver([self] { self->onOpening.Raise(); }, lane_);
}

template <class Ad>
void SimulatedFullScreenAd<Ad>::OnCloseTapped() {
    GameObject* overlay = overlay_.Get();
    if (!overlay || destroyed_) return;
    // Cleared first, so a second tap finds no overlay and onClosed is raised once per show.
    overlay_.Reset();
    auto net = network_.lock();
    if (!net) return;
    net->CloseOverlay(overlay);
    auto self = this->shared_from_this();
    net->Deliver([self] { self->onClosed.Raise(); }, lane_);
}

template <class Ad>
void SimulatedFullScreenAd<Ad>::DisconnectAll() {
    this->onLoaded.DisconnectAll();
    this->onFailedToLoad.DisconnectAll();
    this->onOpening.DisconnectAll();
    this->onClosed.DisconnectAll();
    this->onFailedToShow.DisconnectAll();
    // The member exists only in RewardedAd, so this line must not be compiled for interstitials.
    if constexpr (kRewarded) this->onUserEarnedReward.DisconnectAll();
}

template <class Ad>
void SimulatedFullScreenAd<Ad>::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    loading_ = false;
    // Destroying a showing ad raises no onClosed, but CloseOverlay still sends the resume notice.
    DisconnectAll();
    if (GameObject* overlay = overlay_.Get()) {
        overlay_.Reset();
        if (auto net = network_.lock()) net->CloseOverlay(overlay);
    }
}

// The member definitions are in this file, so another ad type needs an instantiation here to link.
template class SimulatedFullScreenAd<InterstitialAd>;
template class SimulatedFullScreenAd<RewardedAd>;

}  // namespace eng
