#pragma once
// A full-screen ad shown at a pause in play. Made by AdsSdk::CreateInterstitial; one load, one
// show: once shown it is used up. Calls belong to the main loop; events arrive on the SDK's worker
// thread (see AdEvent). A show ends in exactly one of onClosed (after onOpening) or onFailedToShow:
// without the latter a show that cannot play would leave its owner waiting for a close that never
// comes.
#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"

namespace eng {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    AdEvent<> onLoaded;
    AdEvent<AdError> onFailedToLoad;
    AdEvent<> onOpening;
    AdEvent<AdError> onFailedToShow;
    AdEvent<> onClosed;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Closes it if it is showing and disconnects its handlers; later calls do nothing.
    virtual void Destroy() = 0;
};

}  // namespace eng
