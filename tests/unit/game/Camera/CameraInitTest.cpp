#include <gtest/gtest.h>

#include "Scripts/Camera/CameraInit.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "unit/engine/TestEngine.h"

namespace Trevalo::Scripts::Camera {
namespace {

void ExpectViewport(const eng::Rect& want, const eng::Rect& got, const std::string& what) {
    EXPECT_NEAR(want.x, got.x, 1e-6f) << what;
    EXPECT_NEAR(want.y, got.y, 1e-6f) << what;
    EXPECT_NEAR(want.w, got.w, 1e-6f) << what;
    EXPECT_NEAR(want.h, got.h, 1e-6f) << what;
}

class CameraInitTest : public ::testing::Test {
protected:
    eng::Camera* MakeCamera() {
        eng::GameObject* go = e->CreateObject("Main Camera");
        auto* camera = go->AddComponent<eng::Camera>();
        go->AddComponent<CameraInit>();
        return camera;
    }
    void Screen(float w, float h) { e->render().SetScreenSize({w, h}); }

    eng::test::TestEngine e;
};

// The largest centred 9:16 picture: bars above and below on taller screens, at the sides on wider.
TEST_F(CameraInitTest, FitsTheViewportToTheScreenAtCreationAndOnTheFirstFrame) {
    struct Case {
        float w, h;
        eng::Rect viewport;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1, 1}},
        {720, 1280, {0, 0, 1, 1}},
        {1080, 2400, {0, 0.1f, 1, 0.8f}},
        {1536, 2048, {1.0f / 8, 0, 3.0f / 4, 1}},
        {2048, 1536, {37.0f / 128, 0, 27.0f / 64, 1}},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(static_cast<int>(c.w)) + "x" + std::to_string(static_cast<int>(c.h));
        Screen(c.w, c.h);
        eng::Camera* camera = MakeCamera();
        ExpectViewport(c.viewport, camera->rect, what + " at creation");
        camera->rect = {0, 0, 1, 1};
        e->Frame();
        ExpectViewport(c.viewport, camera->rect, what + " after the first frame");
        e->Destroy(camera->gameObject());
        e->Frame();
    }
}

TEST_F(CameraInitTest, RefitsOnlyWhenTheScreenSizeChanges) {
    Screen(1080, 1920);
    eng::Camera* camera = MakeCamera();
    e->Frame();
    // An unchanged screen leaves the viewport alone, whatever it holds.
    const eng::Rect untouched{0.25f, 0.25f, 0.5f, 0.5f};
    camera->rect = untouched;
    e->Advance(0.5);
    EXPECT_EQ(untouched, camera->rect);
    // A rotation or resize is picked up by the next frame.
    Screen(1920, 1080);
    EXPECT_EQ(untouched, camera->rect);
    e->Frame();
    ExpectViewport({(1.0f - 0.31640625f) * 0.5f, 0, 0.31640625f, 1}, camera->rect, "1920x1080");
    Screen(1080, 2400);
    e->Frame();
    ExpectViewport({0, 0.1f, 1, 0.8f}, camera->rect, "back to portrait");
}

TEST_F(CameraInitTest, ACustomTargetAndBadScreensAreHandled) {
    Screen(1000, 1000);
    eng::Camera* camera = MakeCamera();
    auto* init = camera->GetComponent<CameraInit>();
    init->x_aspect = 1;
    init->y_aspect = 1;
    e->Frame();
    ExpectViewport({0, 0, 1, 1}, camera->rect, "1:1 on a square screen");
    // A screen without height (a minimised window) keeps the last fit instead of dividing by zero.
    Screen(1000, 0);
    e->Frame();
    ExpectViewport({0, 0, 1, 1}, camera->rect, "screen with no height");
    // Without a camera on its object it says so once.
    eng::Log::ClearCapture();
    eng::GameObject* lone = e->CreateObject("NoCamera");
    lone->AddComponent<CameraInit>();
    Screen(1080, 1920);
    e->Advance(0.1);
    size_t errors = 0;
    for (auto& l : eng::Log::Captured())
        if (l.level == eng::LogLevel::Error && l.text.find("has no Camera") != std::string::npos) ++errors;
    EXPECT_EQ(1u, errors);
}

}  // namespace
}  // namespace Trevalo::Scripts::Camera
