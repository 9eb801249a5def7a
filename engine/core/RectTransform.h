#pragma once
// A UI rectangle: anchors (fractions of the parent rectangle), pivot (fraction of its own),
// anchored position (pivot offset from the anchor reference point) and size delta. Its local
// position is derived: the anchor reference point in the parent's space plus the anchored
// position. A root canvas sizes its own rectangle to the scaled screen.
#include "engine/core/Transform.h"

namespace eng {

class RectTransform : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;

    // The rectangle in its own local space (pivot at the origin).
    Rect rect() const;
    Vec2 size() const;
    // Where the anchors put the pivot in the parent's local space, before the anchored position.
    Vec2 AnchorReference() const;
    float z() const { return localPosition_.z; }
    void SetZ(float z) { localPosition_.z = z; }
};

}  // namespace eng
