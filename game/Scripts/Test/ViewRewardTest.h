#pragma once
// A developer's tap target for the rewarded-video flow: a plain component (no tap sound, no press
// animation) whose clicks ask the ad manager for a rewarded video that unlocks _rewardTargetType.
#include "Scripts/Ads/Admob/RewardTargetType.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Test {

class ViewRewardTest : public eng::Component {
public:
    Ads::Admob::RewardTargetType _rewardTargetType = Ads::Admob::RewardTargetType::WatchHint;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_rewardTargetType", &C::_rewardTargetType);
    }

    void Start() override;
};

}  // namespace Trevalo::Scripts::Test
