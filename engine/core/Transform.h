#pragma once
// Placement of a scene object relative to its parent: local position, rotation (Euler angles in
// degrees; the 2D world uses z) and scale. World values compose up the parent chain.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Transform : public Component {
public:
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);

    Transform* parent() const;
    // Local-to-parent and local-to-world transforms of the object's own space.
    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;

protected:
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace eng
