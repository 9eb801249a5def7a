#pragma once
// A developer's tap target for the interstitial: a plain component (no tap sound, no press
// animation) whose clicks ask the ad manager to show the interstitial (or to load one).
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Test {

class ViewInterstitialTest : public eng::Component {
public:
    void Start() override;
};

}  // namespace Trevalo::Scripts::Test
