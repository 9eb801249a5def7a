#pragma once
// The "×" of a hint or answer screen: after the base button feedback it plays the hiding preset of
// the tween preset on the first child of the screen's root and destroys the whole screen when that
// has finished. The hint menu underneath stays open.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::Hint {

class CloseButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Hint
