#pragma once
// The game screen's menu button: after the base button feedback it creates the menu panel
// template as a child of the button's parent; the panel shows itself (auto start of its preset).
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::Title::Omake {

class OmakeMenuButton : public Base::ButtonBase {
public:
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_omakeMenu", &C::_omakeMenu);
    }

    void Start() override;
    void OnClick();

private:
    eng::TemplateRef _omakeMenu;
};

}  // namespace Trevalo::Scripts::UI::Title::Omake
