#pragma once
// An interstitial or rewarded ad of the simulated network (see SimulatedAdNetwork). One load, one
// show: a loaded ad is used up by its show (or by a failed show). While it shows, the network's
// overlay is on screen; the close button closes it. A rewarded ad grants its reward when the
// overlay's countdown ends; an interstitial's countdown only changes its caption.
//
// Show on an ad that is not loaded, while another full-screen ad shows, or when the network says
// so (a scripted outcome, showFailRate), fails and reports why on onFailedToShow.
#include <atomic>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

class SimulatedAdNetwork;

template <class Ad>
class SimulatedFullScreenAd : public Ad, public std::enable_shared_from_this<SimulatedFullScreenAd<Ad>> {
public:
    static constexpr bool kRewarded = std::is_same_v<Ad, RewardedAd>;

    SimulatedFullScreenAd(std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId);
    // May run on the worker thread (an event in flight holds the last reference): touches no object.
    ~SimulatedFullScreenAd() override;

    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_ && !network_.expired(); }
    void Show() override;
    void Destroy() override;

    const std::string& adUnitId() const { return adUnitId_; }
    bool isLoading() const { return loading_; }
    bool isShowing() const { return overlay_.Get() != nullptr; }
    bool rewardGranted() const { return rewardGranted_; }

private:
    friend class SimulatedAdLoad;

    void FailShow(const std::string& message);
    void OnCloseTapped();
    void DisconnectAll();

    std::weak_ptr<SimulatedAdNetwork> network_;
    std::string adUnitId_;
    size_t lane_ = 0;  // the network's worker thread for this ad's events
    std::atomic<bool> loaded_{false};
    bool loading_ = false;
    bool destroyed_ = false;
    bool rewardGranted_ = false;
    uint64_t loadSerial_ = 0;  // a newer load supersedes an older one still in flight
    Ref<GameObject> overlay_;
};

using SimulatedInterstitialAd = SimulatedFullScreenAd<InterstitialAd>;
using SimulatedRewardedAd = SimulatedFullScreenAd<RewardedAd>;

extern template class SimulatedFullScreenAd<InterstitialAd>;
extern template class SimulatedFullScreenAd<RewardedAd>;

}  // namespace eng
