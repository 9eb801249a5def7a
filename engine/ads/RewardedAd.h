#pragma once
// A full-screen video that grants a reward when watched to the end. Made by
// AdsSdk::CreateRewarded; one load, one show. Calls belong to the main loop; events arrive on the
// SDK's worker thread (see AdEvent). Closing before the end grants nothing.
#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdReward.h"

namespace eng {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    AdEvent<> onLoaded;
    AdEvent<AdError> onFailedToLoad;
    AdEvent<> onOpening;
    AdEvent<AdError> onFailedToShow;
    AdEvent<AdReward> onUserEarnedReward;
    AdEvent<> onClosed;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Closes it if it is showing and disconnects its handlers; later calls do nothing.
    virtual void Destroy() = 0;
};

}  // namespace eng
