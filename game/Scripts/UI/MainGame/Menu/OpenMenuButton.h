#pragma once
// The tool bar's menu button: after the base button feedback it creates the menu canvas and
// plays the showing preset of its first child (the menu's preset does not start by itself).
// A new menu, with fresh buttons, is created for every opening.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class OpenMenuButton : public Base::ButtonBase {
public:
    eng::TemplateRef _menuCanvasPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_menuCanvasPrefab", &C::_menuCanvasPrefab);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
