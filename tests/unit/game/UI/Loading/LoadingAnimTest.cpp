// The bobbing element of the loading canvas: there and back between where it stands and its
// target, for as long as its object lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Scripts/UI/Loading/LoadingAnim.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::UI::Loading {
namespace {

using gametest::GameHarness;

constexpr float kAnimTime = 0.5f;  // 30 frames at the fixed step
const eng::Vec3 kStart{15, 40, 3};
const eng::Vec3 kTarget{15, 0, 3};

// An element standing at kStart inside a parent that is itself moved, so that a tween of the
// world position would show; Start runs in the next frame.
class LoadingAnimTest : public ::testing::Test {
protected:
    LoadingAnimTest() : h("flow") {
        eng::GameObject* canvas = h.engine().CreateObject("Canvas");
        canvas->transform()->SetLocalPosition({200, 300, 0});
        icon = h.engine().CreateObject("Icon", canvas);
        icon->transform()->SetLocalPosition(kStart);
        auto* anim = icon->AddComponent<LoadingAnim>();
        anim->_toMove = kTarget;
        anim->_animTime = kAnimTime;
    }
    eng::Vec3 At() { return icon->transform()->localPosition(); }

    GameHarness h;
    eng::GameObject* icon = nullptr;
};

TEST_F(LoadingAnimTest, GoesToItsTargetAndBackWithoutEnd) {
    // 40 passes, one position per frame from the frame its Start runs in.
    std::vector<float> y;
    for (int i = 0; i < 40 * 30; ++i) {
        h.engine().Frame();
        EXPECT_FLOAT_EQ(kStart.x, At().x);
        EXPECT_FLOAT_EQ(kStart.z, At().z);
        y.push_back(At().y);
    }
    // The first pass eases out (the default ease): three quarters of the way at half time.
    const auto first = std::find_if(y.begin(), y.end(), [](float v) { return v < kStart.y - 1e-4f; });
    ASSERT_NE(y.end(), first);
    EXPECT_NEAR(kStart.y - 0.75f * (kStart.y - kTarget.y), *(first + 14), 0.1f);

    // Yoyo: the element turns at each end and never jumps (a restarting loop would snap back to
    // the start at the end of every pass). Its fastest frame covers 40 * 2 / 30 units.
    int turnsAtTarget = 0, turnsAtStart = 0;
    for (size_t i = 1; i + 1 < y.size(); ++i) {
        EXPECT_LT(std::fabs(y[i] - y[i - 1]), 3.0f) << "frame " << i;
        if (y[i] < y[i - 1] && y[i] <= y[i + 1]) {
            ++turnsAtTarget;
            EXPECT_NEAR(kTarget.y, y[i], 1e-3f) << "frame " << i;
        }
        if (y[i] > y[i - 1] && y[i] >= y[i + 1]) {
            ++turnsAtStart;
            EXPECT_NEAR(kStart.y, y[i], 1e-3f) << "frame " << i;
        }
    }
    EXPECT_EQ(20, turnsAtTarget);
    EXPECT_EQ(19, turnsAtStart);  // the 20th return is the last frame sampled, or just beyond it
    EXPECT_EQ(1u, h.engine().tweens().LinkedCount(icon->GetInstanceID()));
}

TEST_F(LoadingAnimTest, EndsWithItsObject) {
    h.engine().Frame();
    auto& tweens = h.engine().tweens();
    ASSERT_EQ(1u, tweens.LinkedCount(icon->GetInstanceID()));
    const size_t running = tweens.ActiveCount();
    h.engine().Destroy(icon->parent());  // the canvas goes, as after a scene change
    h.engine().Frame();
    h.engine().Frame();
    EXPECT_EQ(running - 1, tweens.ActiveCount());
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::Loading
