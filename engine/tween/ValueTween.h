#pragma once
// A tween of one value of a component (float, Vec2 or Vec3) through a getter and a setter. The
// target is held weakly: once it is destroyed the tween does nothing. With `angles`, the change is
// taken per axis the shorter way round (Euler degrees).
#include <cmath>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

template <class V>
class ValueTween : public Tween {
public:
    using Getter = V (*)(Component&);
    using Setter = void (*)(Component&, const V&);

    ValueTween(Component* target, Getter get, Setter set, V to, float seconds, bool angles = false)
        : target_(target), get_(get), set_(set), to_(to), end_(to), angles_(angles) {
        duration = seconds;
        targetId = target_.id();
    }

    void Capture() override {
        Component* c = target_.Get();
        if (!c) return;
        from_ = get_(*c);
        change_ = ChangeTo(to_);
        end_ = to_;
    }
    void Apply(float t) override {
        Component* c = target_.Get();
        if (!c) return;
        // The end value exactly, with no rounding residue from start + change.
        set_(*c, t == 1.0f ? end_ : from_ + change_ * t);
    }
    void Increment() override {
        from_ = from_ + change_;
        end_ = end_ + change_;
    }

private:
    V ChangeTo(const V& to) const {
        V d = to - from_;
        if constexpr (std::is_same_v<V, Vec3>) {
            if (angles_) d = {Shortest(d.x), Shortest(d.y), Shortest(d.z)};
        }
        return d;
    }
    static float Shortest(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }

    Ref<Component> target_;
    Getter get_;
    Setter set_;
    V to_;
    V from_{};
    V change_{};
    V end_;
    bool angles_;
};

}  // namespace eng
