#pragma once
// The menu's reset button: after the base button feedback it creates the reset confirmation
// panel over the menu. It plays no animation: the panel's preset starts by itself.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class OpenResetPanelButton : public Base::ButtonBase {
public:
    eng::TemplateRef _resetPanelPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_resetPanelPrefab", &C::_resetPanelPrefab);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
