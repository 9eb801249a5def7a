#pragma once
// The game screen's back button: after the base button feedback it creates the explanation
// screen, switches its preset's auto start off and plays its entrance itself, so that it plays
// once; when the explanation screen has fully appeared, the game screen (this button's root) is
// destroyed. The game screen stays visible underneath until then.
//
// When the explanation screen cannot be created the game screen stays (logged); when it has no
// preset, the game screen goes at once.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::Title::Omake {

class BackToExplainButton : public Base::ButtonBase {
public:
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_explainForOmakeCanvasPrefab", &C::_explainForOmakeCanvasPrefab);
    }

    void Start() override;
    void OnClick();

private:
    eng::TemplateRef _explainForOmakeCanvasPrefab;
};

}  // namespace Trevalo::Scripts::UI::Title::Omake
