#pragma once
// One property tween: from the property's current value (read when the tween first plays) to an
// end value over `duration` seconds. Built by the Tweens factory and placed into one sequence,
// which drives it; a tween belongs to one place in one sequence.
#include <cmath>
#include <limits>
#include <memory>

#include "engine/tween/Ease.h"

namespace eng {

class Sequence;

class Tween {
public:
    virtual ~Tween() = default;
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    // With explicit curve shape (see Ease.h: back overshoot, elastic amplitude and period, flashes).
    Tween& SetEase(Ease e, float overshootOrAmplitude, float period = 0.0f) {
        ease = e;
        easeShape = overshootOrAmplitude;
        easePeriod = period;
        return *this;
    }
    float duration = 0;
    Ease ease = Ease::Unset;
    float easeShape = std::numeric_limits<float>::quiet_NaN();  // NaN: the curve's usual shape
    float easePeriod = 0;

    // `Capture` is called when the tween first plays; `Apply` with eased progress (0 = the
    // captured start, 1 = the end; elastic and back go beyond). Both do nothing once the target
    // is gone.
    virtual void Capture() = 0;
    virtual void Apply(float easedT) = 0;
    // For incremental loops: shift the start and end by one full change.
    virtual void Increment() {}
    // Punch and shake tweens own their curve (ease is ignored).
    virtual bool OwnsCurve() const { return false; }
    // The object whose liveness the tween depends on (0: none).
    int targetId = 0;

    float Eased(Ease resolved, float t) const {
        if (OwnsCurve()) return t;
        return std::isnan(easeShape) ? EaseValue(resolved, t) : EaseValue(resolved, t, easeShape, easePeriod);
    }

private:
    friend class Sequence;
    bool placed_ = false;
};
using TweenPtr = std::shared_ptr<Tween>;

// For building in one expression: seq->Append(WithEase(Tweens::MoveLocal(t, to, 1), Ease::Linear)).
inline TweenPtr WithEase(TweenPtr tween, Ease e) {
    if (tween) tween->SetEase(e);
    return tween;
}

}  // namespace eng
