#pragma once
// The game screen menu's close button: after the base button feedback it plays the hiding preset
// of the menu panel (its grandparent) and destroys the panel once it has finished.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::Title::Omake {

class CloseOmakeMenuButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::Title::Omake
