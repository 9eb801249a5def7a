#pragma once
// Builds the strip a simulated banner draws: "AdBanner_Top" or "AdBanner_Bottom", a canvas in
// screen pixels (sorting order kSortingOrder, below the full-screen overlay) holding "Strip", an
// image of the banner's size on that edge of the window with a sponsor line. Created inactive, in
// the scene that survives scene loads.
#include "engine/ads/AdSize.h"

namespace eng {

class Engine;
class GameObject;

class AdBannerStrip {
public:
    static constexpr int kSortingOrder = 32000;

    static GameObject* Build(Engine& engine, AdSize size, AdPosition position);
};

}  // namespace eng
