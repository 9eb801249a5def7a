#pragma once
// The reset panel's cancel button: after the base button feedback it plays the hiding preset on
// the first child of its own root object and destroys that root (the panel only; the menu
// below stays open) once it has finished.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class CloseResetPanelButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
