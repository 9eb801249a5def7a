#pragma once
// The button of the tracking-consent dialog. It gets the base button's click feedback and holds
// the dialog panel's tween preset; its own click action is empty on this platform, which asks no
// tracking consent (nothing creates the dialog).
#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/core/Object.h"

namespace Trevalo::Scripts::Ads::Admob::ATT {

class CloseAttDialog : public UI::Base::ButtonBase {
public:
    // Editor-set: the dialog panel's tween preset.
    eng::Ref<DoTween::DOTweenSetting> _doTweenSetting;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        UI::Base::ButtonBase::DeclareFields(f);
        f("_doTweenSetting", &C::_doTweenSetting);
    }
};

}  // namespace Trevalo::Scripts::Ads::Admob::ATT
