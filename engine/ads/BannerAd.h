#pragma once
// A banner: a strip at the top or bottom of the window. Made by AdsSdk::CreateBanner; load it,
// then show it (a loaded banner is not shown until Show). Calls belong to the main loop; events
// arrive on the SDK's worker thread (see AdEvent).
#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"

namespace eng {

class BannerAd {
public:
    virtual ~BannerAd() = default;

    AdEvent<> onLoaded;
    AdEvent<AdError> onFailedToLoad;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Draws the loaded banner (nothing while it is not loaded); Hide takes it off the screen.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    // Takes the banner off the screen for good and disconnects its handlers; later calls do nothing.
    virtual void Destroy() = 0;
};

}  // namespace eng
