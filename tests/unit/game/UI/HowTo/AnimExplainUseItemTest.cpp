#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/Managers/InputManager.h"
#include "Scripts/UI/HowTo/AnimExplainUseItem.h"
#include "Scripts/UI/MainGame/HowTo/HowToCanvas.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::UI::HowTo {
namespace {

// The five-page how-to of tests/fixtures/howto; page four takes 0.5 s to appear.
class AnimExplainUseItemTest : public ::testing::Test {
protected:
    AnimExplainUseItemTest() : h("howto") {}

    void OpenAndTurnTo(int page) {
        ASSERT_TRUE(h.Tap("Canvas/HelpButton"));
        ASSERT_TRUE(WaitInputFree());
        for (int p = 1; p < page; ++p) {
            ASSERT_TRUE(h.Tap("HowTo/Panel/Page" + std::to_string(p) + "/OkButton"));
            if (p < page - 1) ASSERT_TRUE(WaitInputFree());
        }
    }
    bool WaitInputFree() {
        return h.driver().WaitUntil(3, [] { return Managers::InputManager::ExistingInstance()->CanInput(); });
    }
    eng::GameObject* Demo(const char* part) { return h.Find(std::string("HowTo/Panel/Page4/Demo/") + part); }
    AnimExplainUseItem* Component() {
        return h.Find("HowTo/Panel/Page4")->GetComponent<AnimExplainUseItem>();
    }
    eng::Vec3 Pointer() { return Demo("Hand")->transform()->localPosition(); }
    bool Shown(const char* part) { return Demo(part)->activeSelf(); }
    double Now() { return h.engine().time().time; }
    // Runs frames until `t` seconds have passed since `from`.
    void RunUntil(double from, double t) {
        while (Now() - from < t - 1e-9) h.engine().Frame();
    }

    gametest::GameHarness h;
};

TEST_F(AnimExplainUseItemTest, StartsOnlyOncePageFourHasFinishedAppearing) {
    OpenAndTurnTo(4);
    // The third OK's click came with the release, in the frame before this one.
    const double turned = Now() - h.engine().time().deltaTime;
    // While the page appears (0.5 s) nothing of the demonstration runs.
    while (!Managers::InputManager::ExistingInstance()->CanInput()) {
        EXPECT_FALSE(Component()->enabled()) << "at " << Now() - turned << " s";
        h.engine().Frame();
        ASSERT_LT(Now() - turned, 1.0);
    }
    EXPECT_GE(Now() - turned, 0.5 - 1e-6) << "the page's entrance takes 0.5 s";
    EXPECT_TRUE(Component()->enabled());
    // The first tap mark comes 2 s into the pass, so 2.5 s after the OK, not 2 s after it.
    RunUntil(turned, 2.25);
    EXPECT_FALSE(Shown("Hand/TapImage"));
    RunUntil(turned, 2.75);
    EXPECT_TRUE(Shown("Hand/TapImage"));
}

TEST_F(AnimExplainUseItemTest, OnePassTakesEightAndAHalfSecondsAndRepeats) {
    OpenAndTurnTo(4);
    ASSERT_TRUE(WaitInputFree());
    // The pass starts in the frame after the page has appeared: the start step, then one tween step.
    h.engine().Frame();
    const double passStart = Now() - h.engine().time().deltaTime;
    const eng::Vec3 rest = Pointer();
    EXPECT_NEAR(200, rest.x, 1e-3);
    EXPECT_NEAR(150, rest.y, 1e-3);
    struct Sample {
        double at;
        float x, y;  // pointer; NAN: on its way
        bool tap, init, top, item;
    };
    const Sample samples[] = {
        {0.5, 200, 150, false, true, false, false},
        {1.5, NAN, NAN, false, true, false, false},
        {2.25, 14, 74, true, true, false, false},
        {2.75, 14, 74, false, false, false, false},
        {3.4, 14, 74, false, false, false, false},
        {4.75, 14, 290, true, false, false, false},
        {5.25, 14, 290, false, false, true, false},
        {7.25, 14, 74, true, false, true, false},
        {7.75, 14, 74, false, false, true, true},
        {8.4, 14, 74, false, false, true, true},
        // the next pass: everything back as at the start, the pointer with it
        {8.75, 200, 150, false, true, false, false},
        {10.75, 14, 74, true, true, false, false},
        {11.25, 14, 74, false, false, false, false},
        {13.75, 14, 290, false, false, true, false},
        {17.25, 200, 150, false, true, false, false},
    };
    for (const Sample& s : samples) {
        RunUntil(passStart, s.at);
        const std::string when = "at " + std::to_string(s.at) + " s";
        if (!std::isnan(s.x)) {
            EXPECT_NEAR(s.x, Pointer().x, 1e-3) << when;
            EXPECT_NEAR(s.y, Pointer().y, 1e-3) << when;
        } else {
            EXPECT_GT(Pointer().x, 14.0f) << when;
            EXPECT_LT(Pointer().x, 200.0f) << when;
        }
        EXPECT_EQ(s.tap, Shown("Hand/TapImage")) << when;
        EXPECT_EQ(s.init, Shown("InitItemImage")) << when;
        EXPECT_EQ(s.top, Shown("TopImage")) << when;
        EXPECT_EQ(s.item, Shown("ItemImage")) << when;
    }
    // The demonstration dies with the screen.
    for (int p = 4; p <= 5; ++p) {
        ASSERT_TRUE(WaitInputFree());
        ASSERT_TRUE(h.Tap("HowTo/Panel/Page" + std::to_string(p) + "/OkButton"));
    }
    ASSERT_TRUE(h.driver().WaitUntil(2, [&] { return h.Find("HowTo") == nullptr; }));
    EXPECT_EQ(0u, h.engine().tweens().ActiveCount());
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::HowTo
