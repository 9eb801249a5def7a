#pragma once
// The hint menu's "×": after the base button feedback it plays the hiding preset of the tween
// preset on the first child of the menu's root and destroys the whole menu when that has finished.
// The menu's hint and answer buttons go with it, and so do their reward subscriptions.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::HintMenu {

class CloseHintMenuButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::HintMenu
