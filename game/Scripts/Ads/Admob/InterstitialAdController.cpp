#include "Scripts/Ads/Admob/InterstitialAdController.h"

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Ads::Admob {

void InterstitialAdController::OnApplicationPause(bool pauseStatus) {
    eng::Log::Info(std::string("pauseStatus : ") + (pauseStatus ? "True" : "False"));
    if (pauseStatus) return;
    AdmobManager* manager = AdmobManager::Instance();
    if (!manager) return;
    // The exchange reads and clears in one step: the flag is also written by the SDK's thread.
    if (manager->isWatchingAd.exchange(false)) return;
    manager->InterstitialShow();
}

}  // namespace Trevalo::Scripts::Ads::Admob

XE_COMPONENT(Trevalo::Scripts::Ads::Admob::InterstitialAdController, "Trevalo.Scripts.Ads.Admob.InterstitialAdController")
