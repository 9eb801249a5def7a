#pragma once
// The close button of the item detail canvas: after the base button feedback it plays the
// canvas's hiding animation (the tween preset on the first child of the canvas root) and destroys
// the canvas when that has finished. The detail item the panel remembers is left as it is.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

class ItemDetailPanelCloseButton : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Item
