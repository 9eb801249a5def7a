#include <gtest/gtest.h>

#include "Scripts/Managers/InputManager.h"
#include "Scripts/UI/MainGame/HowTo/HowToCanvas.h"
#include "engine/render/RenderSystem.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::UI::MainGame::HowTo {
namespace {

// The pages lie on top of one another and the hidden ones are only transparent: a tap on the OK
// button must reach the page on screen, not a hidden page drawn above it.
TEST(HowToCanvasTest, OnlyThePageOnScreenTakesTaps) {
    gametest::GameHarness h("howto");
    auto inputFree = [] { return Managers::InputManager::ExistingInstance()->CanInput(); };
    ASSERT_TRUE(h.Tap("Canvas/HelpButton"));
    ASSERT_TRUE(h.driver().WaitUntil(2, inputFree));
    auto* screen = h.Find("HowTo")->GetComponent<HowToCanvas>();
    for (int page = 1; page <= 5; ++page) {
        const std::string ok = "HowTo/Panel/Page" + std::to_string(page) + "/OkButton";
        ASSERT_EQ(page, screen->currentPage);
        eng::GameObject* hit = h.engine().render().Raycast(h.Point(ok));
        ASSERT_NE(nullptr, hit) << ok;
        EXPECT_EQ(ok, hit->Path());
        ASSERT_TRUE(h.Tap(ok)) << h.driver().DescribeLock();
        if (page < 5) ASSERT_TRUE(h.driver().WaitUntil(2, inputFree));
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::MainGame::HowTo
