/*
 * Shows the bottom ad banner when its object is clicked, through a listener added in Start.
 */
#include "Scripts/Test/ViewBannerTest.h"

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::Test {

void ViewBannerTest::Start() {
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [] {
        // Looked up at each click, so the manager need not exist yet at Start.
        if (auto* ads = Ads::Admob::AdmobManager::Instance()) ads->ShowBanner(Ads::Admob::BannerPos::Bottom);
    });
}

}  // namespace Trevalo::Scripts::Test

XE_COMPONENT(Trevalo::Scripts::Test::ViewBannerTest, "Trevalo.Scripts.Test.ViewBannerTest")
