/*
 * Builds each property tween from a target, an end value and a getter and setter pair, so that one
 * ValueTween template serves positions, angles, scales and alphas. The lambdas capture nothing
 * because ValueTween stores plain function pointers; the component is handed to them on each call.
 * Target and Seconds check the arguments and log bad ones, but a tween is built in any case. The
 * property itself is not read here: that waits for Capture.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ValueTween.h"

namespace eng::Tweens {
namespace {

// Bad durations come from content: they count as 0, with a line naming the tween.
float Seconds(const char* what, float duration) {
    // The finite test is needed besides the sign test, since infinity is also >= 0. A duration of
    // 0 passes without a warning.
    if (std::isfinite(duration) && duration >= 0) return duration;
    Log::Warning(std::string("Tweens::") + what + ": duration " + std::to_string(duration) +
                 " is not a length of time; using 0");
    return 0;
}

// Hands a null target on unchanged: ValueTween's Capture and Apply then return early, while the
// duration still counts.
template <class T>
T* Target(const char* what, T* target, const char* kind) {
    if (!target)
        Log::Warning(std::string("Tweens::") + what + ": no " + kind +
                     " given; the tween only takes its time");
    return target;
}

// Applied to each value written, not to the requested end. A fade from 0 to 2 thus reaches 1 at
// eased progress 0.5 and stays there.
float Alpha01(float a) {
    return std::clamp(a, 0.0f, 1.0f);
}

// The cast is unchecked, so the type named in a getter or setter must match the pointer type its
// factory function takes.
template <class C>
C& As(Component& c) {
    return static_cast<C&>(c);
}

}  // namespace

TweenPtr MoveWorld(Transform* t, Vec3 to, float duration) {
    return std::make_shared<ValueTween<Vec3>>(
        Target("MoveWorld", t, "transform"), [](Component& c) { return As<Transform>(c).position(); },
        [](Component& c, const Vec3& v) { As<Transform>(c).SetPosition(v); }, to,
        Seconds("MoveWorld", duration));
}

TweenPtr MoveLocal(Transform* t, Vec3 to, float duration) {
    return std::make_shared<ValueTween<Vec3>>(
        Target("MoveLocal", t, "transform"), [](Component& c) { return As<Transform>(c).localPosition(); },
        [](Component& c, const Vec3& v) { As<Transform>(c).SetLocalPosition(v); }, to,
        Seconds("MoveLocal", duration));
}

TweenPtr AnchorPos(RectTransform* t, Vec2 to, float duration) {
    return std::make_shared<ValueTween<Vec2>>(
        Target("AnchorPos", t, "rectangle transform"),
        [](Component& c) { return As<RectTransform>(c).anchoredPosition; },
        [](Component& c, const Vec2& v) { As<RectTransform>(c).anchoredPosition = v; }, to,
        Seconds("AnchorPos", duration));
}

// The final true turns on the shorter way round. From 350 to 10 the raw change of -340 becomes
// +20, so the angle runs up to 370, and the last step writes exactly 10.
TweenPtr RotateWorld(Transform* t, Vec3 euler, float duration) {
    return std::make_shared<ValueTween<Vec3>>(
        Target("RotateWorld", t, "transform"), [](Component& c) { return As<Transform>(c).eulerAngles(); },
        [](Component& c, const Vec3& v) { As<Transform>(c).SetEulerAngles(v); }, euler,
        Seconds("RotateWorld", duration), true);
}

// A full turn cannot be asked for this way: from 0 to 360 the change is 0, so the object stands
// still and ends with 360 written. A half turn from 180 to 0 goes upwards, because -180 is taken
// as +180.
TweenPtr RotateLocal(Transform* t, Vec3 euler, float duration) {
    return std::make_shared<ValueTween<Vec3>>(
        Target("RotateLocal", t, "transform"),
        [](Component& c) { return As<Transform>(c).localEulerAngles(); },
        [](Component& c, const Vec3& v) { As<Transform>(c).SetLocalEulerAngles(v); }, euler,
        Seconds("RotateLocal", duration), true);
}

TweenPtr ScaleLocal(Transform* t, Vec3 to, float duration) {
    return std::make_shared<ValueTween<Vec3>>(
        Target("ScaleLocal", t, "transform"), [](Component& c) { return As<Transform>(c).localScale(); },
        [](Component& c, const Vec3& v) { As<Transform>(c).SetLocalScale(v); }, to,
        Seconds("ScaleLocal", duration));
}

// Takes an offset from the rest scale, not an end value, which is why it needs PunchTween. vibrato
// and elasticity are passed on as given.
TweenPtr PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return std::make_shared<PunchTween>(Target("PunchScale", t, "transform"), punch,
                                        Seconds("PunchScale", duration), vibrato, elasticity);
}

// Writes the alpha channel alone, so a change other code makes to red, green or blue during the
// fade is kept.
TweenPtr FadeSprite(SpriteRenderer* r, float alpha, float duration) {
    return std::make_shared<ValueTween<float>>(
        Target("FadeSprite", r, "sprite renderer"),
        [](Component& c) { return As<SpriteRenderer>(c).color.a; },
        [](Component& c, const float& a) { As<SpriteRenderer>(c).color.a = Alpha01(a); }, alpha,
        Seconds("FadeSprite", duration));
}

TweenPtr FadeGraphic(Graphic* g, float alpha, float duration) {
    return std::make_shared<ValueTween<float>>(
        Target("FadeGraphic", g, "graphic"), [](Component& c) { return As<Graphic>(c).color.a; },
        [](Component& c, const float& a) { As<Graphic>(c).color.a = Alpha01(a); }, alpha,
        Seconds("FadeGraphic", duration));
}

TweenPtr FadeGroup(CanvasGroup* g, float alpha, float duration) {
    return std::make_shared<ValueTween<float>>(
        Target("FadeGroup", g, "canvas group"), [](Component& c) { return As<CanvasGroup>(c).alpha; },
        [](Component& c, const float& a) { As<CanvasGroup>(c).alpha = Alpha01(a); }, alpha,
        Seconds("FadeGroup", duration));
}

}  // namespace eng::Tweens
