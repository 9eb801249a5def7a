#pragma once
// The ads SDK as the game sees it: initialisation, an executor for the main loop, and factories
// for banner, interstitial and rewarded ads. Each engine has one (Engine::ads()); the one built in
// is the simulated network (SimulatedAdNetwork). Calls belong to the main loop except
// RunOnMainLoop, which any thread may call. Completion callbacks and ad events arrive on the SDK's
// worker thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdSize.h"
#include "engine/ads/AdapterStatusMap.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace eng {

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Starts the SDK; `onComplete` is called once, on the worker thread, with the adapters' states.
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
    // Runs `action` on the main loop at the next frame (the way back from a callback).
    virtual void RunOnMainLoop(std::function<void()> action) = 0;

    // The height a banner anchored to a screen edge gets for the current orientation, at this
    // width in screen pixels (AdSize::kFullWidth: the screen's width).
    virtual AdSize AnchoredAdaptiveBannerSize(int width) = 0;

    virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
};

}  // namespace eng
