#pragma once
// The property tweens. Each reads its start value when it first plays and does nothing once its
// target is destroyed. A null target gives a tween that only takes its time (logged). Durations
// below 0 count as 0.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;
class RectTransform;
class SpriteRenderer;
class Graphic;
class CanvasGroup;

namespace Tweens {
TweenPtr MoveWorld(Transform* t, Vec3 to, float duration);
TweenPtr MoveLocal(Transform* t, Vec3 to, float duration);
TweenPtr AnchorPos(RectTransform* t, Vec2 to, float duration);
// Rotations take the fast way: per axis the shorter way round, never turning beyond 360 degrees.
// They end on the given angles (which equal the reached orientation modulo 360).
TweenPtr RotateWorld(Transform* t, Vec3 euler, float duration);
TweenPtr RotateLocal(Transform* t, Vec3 euler, float duration);
TweenPtr ScaleLocal(Transform* t, Vec3 to, float duration);
// Scale swings around its rest value by `punch`, `vibrato` times (at least once), damped towards
// the end, by `elasticity` (clamped to 0..1; 0: no swing past the rest value, 1: as far past as
// the punch), ending exactly at rest. The first swing reaches the full punch.
TweenPtr PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity);
// Alpha only; red, green and blue are kept. Alpha stays within 0..1 even where a curve overshoots.
TweenPtr FadeSprite(SpriteRenderer* r, float alpha, float duration);
TweenPtr FadeGraphic(Graphic* g, float alpha, float duration);
TweenPtr FadeGroup(CanvasGroup* g, float alpha, float duration);
}  // namespace Tweens

}  // namespace eng
