#pragma once
// The title's link to the maker's other games: after the base button feedback it opens the
// maker's store page (the setting store.makerPage).
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class OtherAppButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
