#pragma once
// Shows an interstitial whenever the application comes back to the foreground, in every scene
// that carries it: a return from another app or the home screen shows the loaded interstitial (or,
// if none is loaded, starts loading one for the next return); a return that ends a full-screen ad
// shows nothing and clears the ad manager's isWatchingAd.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Ads::Admob {

class InterstitialAdController : public eng::Component {
public:
    // Logs "pauseStatus : True/False"; on a resume, shows the interstitial unless an ad just ended.
    void OnApplicationPause(bool pauseStatus) override;
};

}  // namespace Trevalo::Scripts::Ads::Admob
