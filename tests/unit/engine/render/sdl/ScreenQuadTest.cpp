#include <gtest/gtest.h>

#include "engine/render/sdl/ScreenQuad.h"

namespace eng {
namespace {

// Screen from world: y flips, origin moves to (540, 960).
Affine2 ToScreen(float degrees, Vec2 scale) {
    return Affine2{1, 0, 0, -1, 540, 960} * Affine2::TRS({0, 0}, degrees, scale);
}

struct QuadCase {
    const char* name;
    float degrees;
    Vec2 scale;
    double angle;
    bool flipH, flipV;
    float w, h;
};

TEST(ScreenQuadTest, PlacesRotatedAndMirroredRectanglesAsSdlDrawsThem) {
    // A 200 x 100 picture centred on the origin. World rotation is counter-clockwise, SDL's angle
    // clockwise on screen; mirrors are expressed as flips at the smallest angle.
    const QuadCase cases[] = {
        {"upright", 0, {1, 1}, 0, false, false, 200, 100},
        {"quarter turn", 90, {1, 1}, -90, false, false, 200, 100},
        {"eighth turn", 45, {1, 1}, -45, false, false, 200, 100},
        {"half turn is both flips", 180, {1, 1}, 0, true, true, 200, 100},
        {"mirrored in x", 0, {-1, 1}, 0, true, false, 200, 100},
        {"mirrored in y", 0, {1, -1}, 0, false, true, 200, 100},
        {"scaled", 0, {2, 0.5f}, 0, false, false, 400, 50},
        {"turned and mirrored", 90, {-1, 1}, 90, false, true, 200, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenQuad q = ScreenQuad::Place(ToScreen(c.degrees, c.scale), {-100, -50, 200, 100});
        EXPECT_NEAR(q.angle, c.angle, 1e-3);
        EXPECT_EQ(q.flipH, c.flipH);
        EXPECT_EQ(q.flipV, c.flipV);
        EXPECT_NEAR(q.w, c.w, 1e-3);
        EXPECT_NEAR(q.h, c.h, 1e-3);
        EXPECT_NEAR(q.Center().x, 540, 1e-3);
        EXPECT_NEAR(q.Center().y, 960, 1e-3);
    }
}

TEST(ScreenQuadTest, OffCentreRectangleKeepsItsTopLeftOnScreen) {
    // Local (0, 0)-(100, 50), y up: the picture's top-left is local (0, 50) = screen (540, 910).
    ScreenQuad q = ScreenQuad::Place(ToScreen(0, {1, 1}), {0, 0, 100, 50});
    EXPECT_FLOAT_EQ(q.x, 540);
    EXPECT_FLOAT_EQ(q.y, 910);
    EXPECT_FALSE(q.rotated());
}

TEST(ScreenQuadTest, FitAspectCentresThePictureInsideTheRectangle) {
    EXPECT_EQ(FitAspect({-100, -100, 200, 200}, 2, 1), (Rect{-100, -50, 200, 100}));
    EXPECT_EQ(FitAspect({-100, -100, 200, 200}, 1, 4), (Rect{-25, -100, 50, 200}));
    EXPECT_EQ(FitAspect({0, 0, 300, 100}, 1, 1), (Rect{100, 0, 100, 100}));
    // No natural size: the rectangle as it is.
    EXPECT_EQ(FitAspect({0, 0, 30, 10}, 0, 0), (Rect{0, 0, 30, 10}));
}

}  // namespace
}  // namespace eng
