#pragma once
// Closing the game screen's menu panel from one of its buttons: the panel is the button's
// grandparent and carries the tween preset itself. Its hiding preset plays, then the panel is
// destroyed. A panel without a preset is logged and destroyed at once, so bad content never
// leaves the menu stuck open.
#include <string>

#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::UI::Title::Omake {

class OmakeMenuPanelClose {
public:
    // `who` names the button in log lines.
    static void CloseGrandparent(eng::GameObject* button, const std::string& who);
};

}  // namespace Trevalo::Scripts::UI::Title::Omake
