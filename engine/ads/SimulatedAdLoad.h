#pragma once
// The load step shared by the simulated banner, interstitial and rewarded ads: asks the network
// for a load and, when it ends on the main loop, updates the ad and hands onLoaded or
// onFailedToLoad to the ad's worker thread. A newer load, a Destroy or the network going makes an
// older completion do nothing. The ad class befriends this one; it reads its network_, adUnitId_,
// lane_, loaded_, loading_, destroyed_ and loadSerial_.
#include <memory>
#include <optional>

#include "engine/ads/AdOutcome.h"
#include "engine/ads/SimulatedAdNetwork.h"

namespace eng {

class SimulatedAdLoad {
public:
    template <class SimAd>
    static void Begin(SimAd& ad, SimulatedAdNetwork& net, std::optional<AdFormat> format) {
        ad.loaded_ = false;
        ad.loading_ = true;
        const uint64_t serial = ++ad.loadSerial_;
        std::weak_ptr<SimAd> weak = ad.shared_from_this();
        net.BeginLoad(ad.adUnitId_, format, [weak, serial](std::optional<AdError> error) {
            auto self = weak.lock();
            if (!self || self->destroyed_ || serial != self->loadSerial_) return;
            auto n = self->network_.lock();
            if (!n) return;
            self->loading_ = false;
            self->loaded_ = !error;
            if (error)
                n->Deliver([self, e = *error] { self->onFailedToLoad.Raise(e); }, self->lane_);
            else
                n->Deliver([self] { self->onLoaded.Raise(); }, self->lane_);
        });
    }
};

}  // namespace eng
