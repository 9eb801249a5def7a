#pragma once
// The ad-offer screen's "not now": after the base button feedback it hides the ad-offer screen
// (the preset on its root's first child) and destroys it; the title shows again.
#include "Scripts/UI/Base/ButtonBase.h"

namespace Trevalo::Scripts::UI::Title::AdForOmake {

class DontWatchAd : public Base::ButtonBase {
public:
    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::Title::AdForOmake
