#pragma once
// A developer's tap target for the banner: a plain component (no tap sound, no press animation)
// whose clicks ask the ad manager to show the bottom banner.
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Test {

class ViewBannerTest : public eng::Component {
public:
    void Start() override;
};

}  // namespace Trevalo::Scripts::Test
