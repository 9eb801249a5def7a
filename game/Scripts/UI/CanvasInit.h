#pragma once
// Chooses, once when the canvas is created, whether its CanvasScaler scales with the screen's
// width or its height: a safe area wider than 9:16 (width / height strictly above 0.5625) scales
// with the height (match 1), anything else with the width (match 0). The threshold is fixed; the
// choice is not revised when the screen changes later.
//
// Sits on the object of the CanvasScaler it sets; without one, or with a safe area of no height,
// it logs and leaves the scaler as the content set it.
#include "engine/core/Component.h"

namespace Trevalo::Scripts::UI {

class CanvasInit : public eng::Component {
public:
    void Awake() override;
};

}  // namespace Trevalo::Scripts::UI
