#pragma once
// The tool bar's light bulb: after the base button feedback it creates the hint menu and plays the
// showing preset of the tween preset on the menu's first child (the menu's template has auto
// start off, so the button starts it).
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::MainGame::Tool {

class OpenHintMenuButton : public Base::ButtonBase {
public:
    eng::TemplateRef _hintMenuCanvasPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_hintMenuCanvasPrefab", &C::_hintMenuCanvasPrefab);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Tool
