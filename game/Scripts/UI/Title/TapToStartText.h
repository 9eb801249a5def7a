#pragma once
// The title's "tap to start" label: it turns towards _rotateToVector3 and back, and pulses towards
// _scaleToVector3 and back, forever; the pulse takes half the time of the turn, so it swings twice
// as fast.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Trevalo::Scripts::UI::Title {

class TapToStartText : public eng::Component {
public:
    eng::Vec3 _rotateToVector3{};                 // Euler angles, degrees
    eng::Vec3 _scaleToVector3{1, 1, 1};           // local scale
    float _animTime = 0;                          // seconds of one turn

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_rotateToVector3", &C::_rotateToVector3)("_scaleToVector3", &C::_scaleToVector3)("_animTime", &C::_animTime);
    }

    void Start() override;
};

}  // namespace Trevalo::Scripts::UI::Title
