#pragma once
// Timed sequences of tweens, run by the TweenManager in the frame's tween phase, in game time.
//
//   auto seq = Sequence::Create();          // plays by itself from the next tween update
//   seq->OnStart([]{...})                   // once, at the first update, before any pause
//      .PrependInterval(0.2f)               // pauses are part of the sequence: they repeat per loop
//      .Append(Tweens::Move(tr, {1,2,0}, 0.3f))   // one after another
//      .Join(Tweens::FadeSprite(sr, 0, 0.3f))     // at the same time as the previous one
//      .AppendCallback([]{...})
//      .AppendInterval(1.0f)
//      .SetLoops(2, LoopType::Restart)      // 0 counts as 1; -1 or less: endless
//      .SetLink(gameObject)                 // killed (never completed) when the object is destroyed
//      .OnComplete([]{...});                // after the last loop
//
// A tween captures its start value when it first plays (from the current value). A sequence's
// handle tests whether it is still running; Complete() jumps to the end now and runs the
// completion action, except when called from inside a start or completion action during the
// facility's own update, where it jumps to the end without its completion action. Kill() stops it
// where it is, without completing. Start and completion actions may create, complete or kill
// sequences and destroy objects.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

class Transform;
class RectTransform;
class SpriteRenderer;
class Graphic;
class CanvasGroup;
class GameObject;

enum class LoopType { Restart, Yoyo, Incremental };

// One property tween. Built by the Tweens factory; placed into a sequence.
class Tween {
public:
    virtual ~Tween() = default;
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    float duration = 0;
    Ease ease = Ease::Unset;
    // Called with eased progress; `Capture` is called when the tween first plays.
    virtual void Capture() = 0;
    virtual void Apply(float easedT) = 0;
    // For incremental loops: shift the start and end by one full change.
    virtual void Increment() {}
    // Punch and shake tweens own their curve (ease is ignored).
    virtual bool OwnsCurve() const { return false; }
    // The object whose liveness the tween depends on (0: none).
    int targetId = 0;
};
using TweenPtr = std::shared_ptr<Tween>;

namespace Tweens {
TweenPtr MoveWorld(Transform* t, Vec3 to, float duration);
TweenPtr MoveLocal(Transform* t, Vec3 to, float duration);
TweenPtr AnchorPos(RectTransform* t, Vec2 to, float duration);
// Rotations take the fast way: no turn beyond 360 degrees.
TweenPtr RotateWorld(Transform* t, Vec3 euler, float duration);
TweenPtr RotateLocal(Transform* t, Vec3 euler, float duration);
TweenPtr ScaleLocal(Transform* t, Vec3 to, float duration);
// Scale swings around its rest value by `punch`, `vibrato` times, damped by `elasticity`
// (0: no swing past the rest value, 1: as far past as the punch), ending at rest.
TweenPtr PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity);
TweenPtr FadeSprite(SpriteRenderer* r, float alpha, float duration);
TweenPtr FadeGraphic(Graphic* g, float alpha, float duration);
TweenPtr FadeGroup(CanvasGroup* g, float alpha, float duration);
}  // namespace Tweens

class Sequence;
using SequenceRef = std::shared_ptr<Sequence>;

class Sequence : public std::enable_shared_from_this<Sequence> {
public:
    static SequenceRef Create();

    Sequence& OnStart(std::function<void()> fn);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendInterval(float seconds);
    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetLink(GameObject* go);
    Sequence& OnComplete(std::function<void()> fn);

    bool IsActive() const;  // not yet completed or killed
    void Complete();
    void Kill();
    // Length of one loop in seconds.
    float Duration() const;

    struct Impl;
    std::unique_ptr<Impl> impl;
    Sequence();
    ~Sequence();
};

}  // namespace eng
