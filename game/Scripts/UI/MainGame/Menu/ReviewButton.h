#pragma once
// The menu's review link: after the base button feedback it opens the game's store page (the
// setting store.appPage). It records nothing.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class ReviewButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
