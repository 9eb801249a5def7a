#pragma once
// The menu's close button: after the base button feedback it plays the hiding preset on the
// first child of _menuCanvas (the menu canvas's root) and destroys the menu once it has finished.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class CloseMenuButton : public Base::ButtonBase {
public:
    eng::Ref<eng::GameObject> _menuCanvas;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_menuCanvas", &C::_menuCanvas);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
