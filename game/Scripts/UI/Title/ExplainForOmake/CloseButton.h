#pragma once
// The explanation screen's close button: after the base button feedback it hides the explanation
// screen (the preset on its root's first child) and destroys it; the title shows again.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::Title::ExplainForOmake {

class CloseButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::Title::ExplainForOmake
