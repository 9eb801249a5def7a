#include <gtest/gtest.h>

#include "Scripts/UI/CanvasInit.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "unit/engine/TestEngine.h"

namespace Trevalo::Scripts::UI {
namespace {

// Scales with the height only when the safe area is strictly wider than 9:16; chosen once.
TEST(CanvasInitTest, ChoosesWidthOrHeightFromTheSafeAreaOnceAtCreation) {
    eng::test::TestEngine e;
    struct Case {
        float w, h, match;
    };
    const Case cases[] = {{1080, 2160, 0}, {1080, 1920, 0}, {1536, 2048, 1}, {2048, 1536, 1}};
    for (const Case& c : cases) {
        e->platform().SetSafeArea({0, 0, c.w, c.h});
        eng::GameObject* go = e->CreateObject("Canvas", nullptr, true);
        go->AddComponent<eng::Canvas>();
        auto* scaler = go->AddComponent<eng::CanvasScaler>();
        scaler->matchWidthOrHeight = 0.5f;
        go->AddComponent<CanvasInit>();
        EXPECT_EQ(c.match, scaler->matchWidthOrHeight) << c.w << "x" << c.h;
        // Rotating later does not revise it.
        e->platform().SetSafeArea({0, 0, c.h, c.w});
        e->Advance(0.1);
        EXPECT_EQ(c.match, scaler->matchWidthOrHeight) << c.w << "x" << c.h << " after a rotation";
        e->Destroy(go);
        e->Frame();
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::UI
