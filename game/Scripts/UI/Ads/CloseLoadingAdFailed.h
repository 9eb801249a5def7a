#pragma once
// The close button of the network-error and failed-to-get-ad dialogs: after the base button
// feedback it plays the hiding preset of the dialog's panel and, when that completes, destroys the
// dialog (the button's topmost ancestor) with everything under it. Nothing is published and no ad
// is requested.
#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/core/Object.h"

namespace Trevalo::Scripts::UI::Ads {

class CloseLoadingAdFailed : public Base::ButtonBase {
public:
    // Editor-set: the tween preset of the dialog panel to hide.
    eng::Ref<DoTween::DOTweenSetting> deleteTargetDOTweenSetting;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("deleteTargetDOTweenSetting", &C::deleteTargetDOTweenSetting);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::Ads
