#pragma once
// A banner of the simulated network (see SimulatedAdNetwork): loads after the latency, then shows
// as a strip on its edge of the window when asked. Banner loads never take scripted outcomes.
#include <atomic>
#include <memory>
#include <string>

#include "engine/ads/AdSize.h"
#include "engine/ads/BannerAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

class SimulatedAdNetwork;

class SimulatedBannerAd : public BannerAd, public std::enable_shared_from_this<SimulatedBannerAd> {
public:
    SimulatedBannerAd(std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId, AdSize size, AdPosition position);
    ~SimulatedBannerAd() override;

    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_ && !network_.expired(); }
    void Show() override;
    void Hide() override;
    bool IsShowing() const override;
    void Destroy() override;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    GameObject* strip() const { return strip_.Get(); }

private:
    friend class SimulatedAdLoad;

    std::weak_ptr<SimulatedAdNetwork> network_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    size_t lane_ = 0;  // the network's worker thread for this ad's events
    std::atomic<bool> loaded_{false};
    bool loading_ = false;
    bool destroyed_ = false;
    uint64_t loadSerial_ = 0;  // a newer load supersedes an older one still in flight
    Ref<GameObject> strip_;
};

}  // namespace eng
