/*
 * Subscribes to pointer clicks on its own object at Start; each click reads the target type and
 * the ad manager as they are then.
 */
#include "Scripts/Test/ViewRewardTest.h"

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::Test {

void ViewRewardTest::Start() {
    // A Ref tests false once the component is destroyed, so a late click ends at the check.
    eng::Ref<ViewRewardTest> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (!self) return;
        if (auto* ads = Ads::Admob::AdmobManager::Instance()) ads->RewardBasedVideoShow(self->_rewardTargetType);
    });
}

}  // namespace Trevalo::Scripts::Test

XE_COMPONENT(Trevalo::Scripts::Test::ViewRewardTest, "Trevalo.Scripts.Test.ViewRewardTest")
