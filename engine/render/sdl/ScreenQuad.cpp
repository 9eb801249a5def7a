#include "engine/render/sdl/ScreenQuad.h"

#include <cmath>

namespace eng {

namespace {
// Rotations this close to a multiple of 90 degrees are snapped, so a sprite placed through a
// rounding-noisy matrix still takes the cheap unrotated path.
constexpr double kSnapDegrees = 0.01;

double Normalize(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg <= -180.0) deg += 360.0;
    if (deg > 180.0) deg -= 360.0;
    return std::fabs(deg) < kSnapDegrees ? 0.0 : deg;
}
}  // namespace

float ScreenQuad::Radius() const {
    return 0.5f * std::sqrt(w * w + h * h);
}

ScreenQuad ScreenQuad::Place(const Affine2& m, const Rect& local) {
    // The picture's own axes on screen: u along local +x, v down the picture (local -y).
    Vec2 eu{m.a * local.w, m.b * local.w};
    Vec2 ev{-m.c * local.h, -m.d * local.h};
    Vec2 topLeft = m.Apply({local.x, local.y + local.h});
    Vec2 centre = topLeft + eu * 0.5f + ev * 0.5f;

    ScreenQuad q;
    q.w = std::sqrt(eu.x * eu.x + eu.y * eu.y);
    q.h = std::sqrt(ev.x * ev.x + ev.y * ev.y);
    q.x = centre.x - q.w * 0.5f;
    q.y = centre.y - q.h * 0.5f;
    if (q.w == 0 || q.h == 0) return q;

    double ux = std::atan2(eu.y, eu.x) * 180.0 / 3.14159265358979323846;
    bool mirrored = eu.x * ev.y - eu.y * ev.x < 0;
    if (!mirrored) {
        q.angle = Normalize(ux);
        if (std::fabs(std::fabs(q.angle) - 180.0) < kSnapDegrees) {
            // Half a turn is both mirrors.
            q.angle = 0;
            q.flipH = q.flipV = true;
        }
        return q;
    }
    // A mirror image: flipped vertically at the u angle, or horizontally half a turn further.
    double byV = Normalize(ux), byH = Normalize(ux + 180.0);
    if (std::fabs(byH) < std::fabs(byV)) {
        q.angle = byH;
        q.flipH = true;
    } else {
        q.angle = byV;
        q.flipV = true;
    }
    return q;
}

Rect FitAspect(const Rect& local, float w, float h) {
    if (w <= 0 || h <= 0 || local.w <= 0 || local.h <= 0) return local;
    float aspect = w / h;
    Rect r = local;
    if (local.w / local.h > aspect) {
        r.w = local.h * aspect;
        r.x = local.x + (local.w - r.w) * 0.5f;
    } else {
        r.h = local.w / aspect;
        r.y = local.y + (local.h - r.h) * 0.5f;
    }
    return r;
}

}  // namespace eng
