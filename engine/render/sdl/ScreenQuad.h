#pragma once
// Where a draw item's local rectangle lands on screen, in the terms SDL's copy calls take: an
// axis-aligned destination rectangle, a clockwise rotation about its centre and mirror flags.
// The picture's top edge is the rectangle's top in local space (y up). A skew (non-uniform scale
// under a rotated parent) cannot be expressed this way; the quad keeps the edge lengths and the
// direction of the local x axis.
#include "engine/core/Math.h"

namespace eng {

struct ScreenQuad {
    float x = 0, y = 0, w = 0, h = 0;  // destination before rotation, screen pixels
    double angle = 0;                  // degrees, clockwise on screen, about the centre
    bool flipH = false, flipV = false;

    bool rotated() const { return angle != 0; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Half the diagonal: the quad stays within this distance of its centre whatever the angle.
    float Radius() const;

    // The quad of `local` under `toScreen`.
    static ScreenQuad Place(const Affine2& toScreen, const Rect& local);
};

// `local` shrunk about its centre to the largest rectangle of the aspect `w`:`h` it holds.
Rect FitAspect(const Rect& local, float w, float h);

}  // namespace eng
