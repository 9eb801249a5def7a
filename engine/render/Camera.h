#pragma once
// The game camera: orthographic, looking at its object's position; the viewport is a normalized
// rectangle of the screen (x, y from the bottom-left, width, height). Outside it the window is
// black.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 960;  // half the visible height in world units
    Color backgroundColor{0, 0, 0, 1};
    Rect rect{0, 0, 1, 1};  // normalized viewport

    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("orthographicSize", &C::orthographicSize)("backgroundColor", &C::backgroundColor)("rect", &C::rect);
    }

    // The first active camera of the loaded scenes.
    static Camera* main();

    // The viewport in screen pixels (origin top-left, y down).
    Rect PixelRect(Vec2 screen) const;
    // Screen pixel (origin top-left) <-> world point.
    Vec2 ScreenToWorld(Vec2 screenPoint, Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world, Vec2 screen) const;
    // World units per screen pixel.
    float UnitsPerPixel(Vec2 screen) const;
};

}  // namespace eng
