/*
 * Derives world placement by climbing the parent chain on each call, with nothing cached. x and y
 * pass through 2D matrices, while z and Euler angles are plain sums. Rectangles compute their
 * position from anchors, so shared code goes through the virtual localPosition() and
 * SetLocalPosition() instead of the field.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace eng {

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

Affine2 Transform::LocalMatrix() const {
    Vec3 p = localPosition();
    return Affine2::TRS({p.x, p.y}, localEuler_.z, {localScale_.x, localScale_.y});
}

Affine2 Transform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    // Each ancestor multiplies from the left, so the innermost transform applies first.
    for (Transform* t = parent(); t; t = t->parent()) m = t->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    Vec3 lp = localPosition();
    if (!p) return lp;
    Vec2 w = p->WorldMatrix().Apply({lp.x, lp.y});
    return {w.x, w.y, p->position().z + lp.z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    // A parent chain with zero scale has no inverse; Inverse() then gives the identity, and world
    // x and y are stored unchanged.
    Vec2 l = p->WorldMatrix().Inverse().Apply({world.x, world.y});
    SetLocalPosition({l.x, l.y, world.z - p->position().z});
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (Transform* t = parent(); t; t = t->parent()) e = e + t->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Transform* p = parent();
    localEuler_ = p ? world - p->eulerAngles() : world;
}

Vec2 RectTransform::size() const {
    Vec2 parentSize{0, 0};
    if (auto* p = dynamic_cast<RectTransform*>(parent())) parentSize = p->size();
    // With a parent width of 200, anchors 0 to 1 and a delta of -20, the width is 180. Equal
    // anchors, or a parent that is no rectangle, leave just sizeDelta.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    if (!p) return {0, 0};
    Rect pr = p->rect();
    Vec2 ps{pr.w, pr.h};
    // The pivot picks a point between the anchors. In a 200 by 100 parent with a centred pivot,
    // both anchors at (0, 1) give (-100, -50) + (0, 100) = (-100, 50).
    Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return Vec2{pr.x, pr.y} + ps * anchor;
}

Vec3 RectTransform::localPosition() const {
    Vec2 ref = AnchorReference();
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition_.z};
}

// Inverts localPosition(), so the given point reads back until anchors, pivot or the parent
// rectangle change.
void RectTransform::SetLocalPosition(Vec3 p) {
    Vec2 ref = AnchorReference();
    anchoredPosition = {p.x - ref.x, p.y - ref.y};
    localPosition_.z = p.z;
}

}  // namespace eng
