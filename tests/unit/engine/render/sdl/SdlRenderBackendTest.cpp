// The fixture scene drawn headless by the same backend code the window uses, read back as PNG.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "unit/engine/TestEngine.h"
#include "unit/engine/render/sdl/RenderFixture.h"

namespace eng {
namespace {

size_t LinesMentioning(const std::string& word) {
    size_t n = 0;
    for (auto& l : Log::Captured())
        if (l.text.find(word) != std::string::npos) ++n;
    return n;
}

TEST(SdlRenderBackendTest, ScreenshotOffScreenShowsSpritesUiFadesAndText) {
    test::TempDir dir;
    test::TestEngine e(test::CopyRenderContent(dir.path()));
    e->LoadSceneNow("Render");
    e->render().SetOffscreenFactory([] { return SdlRenderBackend::CreateOffscreen(); });
    e->Frame();
    auto png = e.dataDir() / "shots" / "render.png";  // the folder does not exist yet
    ASSERT_TRUE(e->render().Screenshot(png.string()));
    test::ExpectRenderFixture(png, 3);
}

TEST(SdlRenderBackendTest, UnreadablePictureIsLoggedOnceAndDrawnAsPlaceholder) {
    test::TempDir dir;
    test::TestEngine e(test::CopyRenderContent(dir.path()));
    e->LoadSceneNow("Render");
    Log::ClearCapture();
    e->render().SetBackend(SdlRenderBackend::CreateOffscreen());
    for (int i = 0; i < 5; ++i) e->Frame();
    EXPECT_EQ(LinesMentioning("broken.svg"), 1u);
    auto png = e.dataDir() / "frame.png";
    ASSERT_TRUE(e->render().Screenshot(png.string()));
    test::ExpectRenderFixture(png, 3);
}

TEST(SdlRenderBackendTest, NothingDrawnYetIsAFailedScreenshotNotAnEmptyFile) {
    test::TempDir dir;
    auto backend = SdlRenderBackend::CreateOffscreen();
    EXPECT_FALSE(backend->SavePng((dir.path() / "none.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.png"));
}

TEST(SdlRenderBackendTest, WithoutTheDefaultFontTextsAreSkippedWithOneLogLine) {
    // The fixture folder itself has no Fonts/.
    test::TestEngine e(test::FixtureDir("render"));
    e->LoadSceneNow("Render");
    Log::ClearCapture();
    e->render().SetBackend(SdlRenderBackend::CreateOffscreen());
    for (int i = 0; i < 3; ++i) e->Frame();
    EXPECT_EQ(LinesMentioning("no default font"), 1u);
}

// A destroyed view or panel gives its pictures back once a frame has been drawn without it; what
// is still drawn, and what was only hidden, stays.
TEST(SdlRenderBackendTest, PicturesOfDestroyedDrawablesAreReleasedAfterTheNextFrame) {
    test::TestEngine e(test::FixtureDir("render"));
    auto* cam = e->CreateObject("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 960;
    cam->transform()->SetPosition({0, 0, -10});
    auto sprite = [&](const char* name, const char* file, float x) {
        auto* g = e->CreateObject(name);
        g->AddComponent<SpriteRenderer>()->sprite = e->assets().LoadSprite(file);
        g->transform()->SetPosition({x, 0, 0});
        return g;
    };
    GameObject* kept = sprite("Kept", "Sprites/halves", -200);
    GameObject* view = sprite("View", "Sprites/white", 200);
    auto* canvasObj = e->CreateObject("Canvas", nullptr, true);
    canvasObj->AddComponent<Canvas>();
    auto* panel = e->CreateObject("Panel", canvasObj, true);
    panel->AddComponent<Image>()->sprite = e->assets().LoadSprite("Sprites/broken");
    auto owned = SdlRenderBackend::CreateOffscreen();
    SdlRenderBackend* b = owned.get();
    e->render().SetBackend(std::move(owned));
    e->Frame();
    e->Frame();
    ASSERT_NE(b->textures(), nullptr);
    const size_t before = b->textures()->textureCount();
    ASSERT_EQ(before, 2u) << "one picture each for Kept and View; the broken one is a placeholder";
    view->SetActive(false);  // hidden, not destroyed: nothing is released early
    e->Frame();
    e->Frame();
    EXPECT_EQ(b->textures()->textureCount(), before);
    view->SetActive(true);
    e->Frame();
    e->Destroy(view);
    e->Frame();  // no longer drawn in this frame; destroyed at its end
    EXPECT_EQ(b->textures()->textureCount(), before);
    e->Frame();  // drawn without it: its picture goes, the others stay
    EXPECT_EQ(b->textures()->textureCount(), before - 1);
    e->Destroy(panel);
    e->Frame();
    e->Frame();
    EXPECT_EQ(b->textures()->textureCount(), before - 1) << "the failed picture holds no texture";
    e->Destroy(kept);
    e->Frame();
    e->Frame();
    EXPECT_EQ(b->textures()->textureCount(), 0u);
}

}  // namespace
}  // namespace eng
