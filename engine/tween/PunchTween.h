#pragma once
// A punch of a transform's local scale: swings around the scale it has when the punch first plays
// (its rest value) and returns to it exactly. See Tweens::PunchScale for the shape.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace eng {

class PunchTween : public Tween {
public:
    PunchTween(Transform* target, Vec3 punch, float seconds, int vibrato, float elasticity);

    void Capture() override;
    void Apply(float t) override;
    bool OwnsCurve() const override { return true; }

    // Offset from rest, as a fraction of the punch, at linear progress t.
    float Swing(float t) const;

private:
    Ref<Transform> target_;
    Vec3 punch_;
    Vec3 rest_{1, 1, 1};
    int vibrato_;
    float elasticity_;
};

}  // namespace eng
