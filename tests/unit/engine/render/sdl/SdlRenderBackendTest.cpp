// The fixture scene drawn headless by the same backend code the window uses, read back as PNG.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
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

}  // namespace
}  // namespace eng
