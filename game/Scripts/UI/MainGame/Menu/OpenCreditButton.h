#pragma once
// The menu's credits button: after the base button feedback it creates the credits canvas. It
// plays no animation: the canvas's preset starts by itself.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class OpenCreditButton : public Base::ButtonBase {
public:
    eng::TemplateRef _creditCanvasPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_creditCanvasPrefab", &C::_creditCanvasPrefab);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
