#pragma once
// The title's bonus-mode button: after the base button feedback it opens the explanation screen
// when the bonus mode has been unlocked ("IsUnlockedOmake"), else the ad-offer screen. Both are
// created at the top level and show themselves (auto start of their presets).
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::Title::Button {

class OmakeButton : public Base::ButtonBase {
public:
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_explainForOmakeCanvasPrefab", &C::_explainForOmakeCanvasPrefab)("_adForOmakeCanvasPrefab",
                                                                            &C::_adForOmakeCanvasPrefab);
    }

    void Start() override;
    void OnClick();

private:
    eng::TemplateRef _explainForOmakeCanvasPrefab;
    eng::TemplateRef _adForOmakeCanvasPrefab;
};

}  // namespace Trevalo::Scripts::UI::Title::Button
