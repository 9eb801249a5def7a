#pragma once
// The credits canvas's close button: after the base button feedback it plays the hiding preset
// on the first child of its own root object and destroys that root once it has finished.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class CloseCreditPanelButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
