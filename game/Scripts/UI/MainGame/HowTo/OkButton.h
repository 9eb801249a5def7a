#pragma once
// A how-to page's OK button: after the base button feedback it turns the page of the how-to
// screen it belongs to (the HowToCanvas on its topmost ancestor).
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::HowTo {

class OkButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::HowTo
