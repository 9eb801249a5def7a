#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace eng {

PunchTween::PunchTween(Transform* target, Vec3 punch, float seconds, int vibrato, float elasticity)
    : target_(target),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    if (std::isnan(elasticity)) elasticity_ = 0;
    duration = seconds;
    targetId = target_.id();
}

void PunchTween::Capture() {
    if (Transform* t = target_.Get()) rest_ = t->localScale();
}

float PunchTween::Swing(float t) const {
    if (!(t > 0) || t >= 1) return 0;
    // `vibrato` half-waves of equal length; their heights fall linearly from the full punch, and
    // every second one swings past rest, scaled by the elasticity.
    const float scaled = t * static_cast<float>(vibrato_);
    const int wave = std::min(vibrato_ - 1, static_cast<int>(scaled));
    const float u = scaled - static_cast<float>(wave);
    const float height = static_cast<float>(vibrato_ - wave) / static_cast<float>(vibrato_);
    const float side = wave % 2 == 0 ? 1.0f : -elasticity_;
    return side * height * std::sin(3.14159265358979f * u);
}

void PunchTween::Apply(float t) {
    Transform* tr = target_.Get();
    if (!tr) return;
    tr->SetLocalScale(rest_ + punch_ * Swing(t));
}

}  // namespace eng
