#pragma once
// The game screen menu's "show all answers": after the base button feedback it reveals every
// mistake through the manager tagged "OmakeManager" (silently, without a clear display) and closes
// the menu panel, its grandparent.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::Title::Omake {

class ViewAnswerButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::Title::Omake
