/*
 * Subscribes to pointer clicks on the component's own object at Start and looks the ad manager up
 * anew on each click, so a click while none exists does nothing further.
 */
#include "Scripts/Test/ViewInterstitialTest.h"

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::Test {

void ViewInterstitialTest::Start() {
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [] {
        if (auto* ads = Ads::Admob::AdmobManager::Instance()) ads->InterstitialShow();
    });
}

}  // namespace Trevalo::Scripts::Test

XE_COMPONENT(Trevalo::Scripts::Test::ViewInterstitialTest, "Trevalo.Scripts.Test.ViewInterstitialTest")
