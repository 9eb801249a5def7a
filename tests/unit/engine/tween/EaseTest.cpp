/*
 * Checks the easing curves as plain functions from progress to eased value: their exact end
 * points, known values in between, and the optional shape arguments. The last test covers the
 * default ease, which is shared state outside any tween. Unset resolves through that default on
 * each call, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/content/Enum.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

// The loop casts integers back to Ease, so it relies on the curves being numbered without gaps
// from Linear to InOutFlash.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int v = static_cast<int>(Ease::Linear); v <= static_cast<int>(Ease::InOutFlash); ++v) {
        const Ease e = static_cast<Ease>(v);
        SCOPED_TRACE(EnumName(e));
        // Exact equality, not a tolerance: a tween that ends at progress 1 has to land on its
        // target without rounding error.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Out-of-range progress is clamped to the end points.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
    }
}

// Most InOut curves pass through 0.5 at half progress, which says little about their shape, so the
// quad and quint ones are sampled at 0.25: 2 * 0.25^2 = 0.125 and 16 * 0.25^5 = 0.015625.
TEST(EaseTest, Midpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.13397460f},   {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},    {Ease::Flash, 0.5f, 0.5f},
        {Ease::InFlash, 0.5f, 0.25f},        {Ease::OutFlash, 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, ShapeParameters) {
    // A stronger back overshoot dips further.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f, 3.0f), EaseValue(Ease::InBack, 0.3f));
    // Flashes: two flashes blink up, down and up again; one flash ends back at 0.
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f / 3, 2), 1.0f, 1e-5f);
    // Two flashes split the progress into three legs of one third each.
    EXPECT_NEAR(EaseValue(Ease::Flash, 2.0f / 3, 2), 0.0f, 1e-5f);
    // One flash makes two legs of 0.5, so just before the end the value is (1 - 0.999) * 2 =
    // 0.002.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.999f, 1), 0.002f, 1e-4f);
    // A positive decay lowers the early peaks, a negative one the late ones.
    EXPECT_LT(EaseValue(Ease::Flash, 0.25f, 3, 0.5f), EaseValue(Ease::Flash, 0.75f, 3, 0.5f));
    // Three flashes make four legs of 0.25, which puts the two peaks at 0.25 and 0.75.
    EXPECT_GT(EaseValue(Ease::Flash, 0.25f, 3, -0.5f), EaseValue(Ease::Flash, 0.75f, 3, -0.5f));
}

TEST(EaseTest, UnsetFollowsTheDefaultAndBadValuesThrow) {
    TweenManager manager;  // starts every run from OutQuad
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    // OutQuad at half progress: 1 - 0.5^2 = 0.75.
    EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), 0.75f);
    SetDefaultEase(Ease::Linear);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), 0.5f);
    // Unset means "use the default", so it cannot be the default itself.
    EXPECT_THROW(SetDefaultEase(Ease::Unset), std::invalid_argument);
    EXPECT_THROW(EaseValue(static_cast<Ease>(999), 0.5f), std::out_of_range);
    EXPECT_FALSE(IsEase(static_cast<Ease>(-1)));
    SetDefaultEase(Ease::OutQuad);
}

}  // namespace
}  // namespace eng
