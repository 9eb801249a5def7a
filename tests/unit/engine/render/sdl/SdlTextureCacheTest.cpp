/*
 * Exercises the texture cache against a software renderer, with small pictures written to a
 * temporary folder. A test plays the part of the draw loop: Get asks for a picture at a drawn
 * size, and EndFrame closes the frame, which is what lets the cache count ages and space out
 * rasterising. The tests then look at the real texture sizes, the load count and what is still
 * held. The limits come from the cache's own constants, so the loops follow when those are tuned.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "engine/render/sdl/SdlTextureCache.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class SdlTextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The software renderer draws into this surface, so no window is needed; the surface must
        // outlive the renderer.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        cache = std::make_unique<SdlTextureCache>(renderer);
        star = Svg("star", 100, 50);
        moon = Svg("moon", 40, 40);
    }
    void TearDown() override {
        // Reverse order of creation: textures belong to their renderer, so the cache lets go of
        // them while it still exists.
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    Sprite Svg(const std::string& name, int w, int h) {
        fs::path file = dir.path() / (name + ".svg");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test loads it.
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\""
                            << h << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w
                            << "\" height=\"" << h << "\" fill=\"#FF0000\"/></svg>";
        Sprite s;
        s.path = "Sprites/" + name;
        s.file = file;
        s.width = static_cast<float>(w);
        s.height = static_cast<float>(h);
        s.svg = true;
        return s;
    }

    // Returns the size of the texture itself, which may differ from the size asked for, after
    // checking that Drawn reports the same.
    static Vec2 SizeOf(const SdlTextureCache::Drawn& d) {
        int w = 0, h = 0;
        SDL_QueryTexture(d.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, d.w);
        EXPECT_EQ(h, d.h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // Ends frames in which nothing is drawn, so every held picture ages and the wait between
    // rasterisings can run out.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) cache->EndFrame();
    }

    test::TempDir dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlTextureCache> cache;
    Sprite star, moon;
};

TEST_F(SdlTextureCacheTest, SvgIsRasterisedAtTheDrawnSizeAndAgainAfterAResize) {
    EXPECT_EQ(SizeOf(cache->Get(star, 200, 100)), (Vec2{200, 100}));
    cache->EndFrame();
    EXPECT_EQ(SizeOf(cache->Get(star, 200, 100)), (Vec2{200, 100}));
    EXPECT_EQ(cache->loads(), 1);
    // Stretched: rasterised at the larger scale, the other axis stretched when drawn.
    Frames(SdlTextureCache::kRasterInterval);
    // The natural size is 100 x 50, so 100 x 100 means scales 1 and 2; the larger one gives 200 x
    // 100.
    EXPECT_EQ(SizeOf(cache->Get(star, 100, 100)), (Vec2{200, 100}));
    // The window grew: the new size is rasterised, the old one ages out.
    Frames(SdlTextureCache::kRasterInterval);
    EXPECT_EQ(SizeOf(cache->Get(star, 400, 200)), (Vec2{400, 200}));
    for (int i = 0; i < SdlTextureCache::kKeepFrames; ++i) {
        cache->Get(star, 400, 200);
        cache->EndFrame();
    }
    // The star was drawn at 400 x 200 in each of the kKeepFrames frames, so only the unused 200 x
    // 100 texture has aged out.
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_TRUE(cache->Holds(star.file.string(), 400, 200));
}

TEST_F(SdlTextureCacheTest, AnimatedSizeIsNotRasterisedEveryFrameAndSettlesExactly) {
    cache->Get(star, 100, 50);
    cache->EndFrame();
    // The size changes in every frame, from 102 x 51 up to 160 x 80; each frame must still get
    // some texture to draw.
    for (int i = 1; i <= 30; ++i) {
        EXPECT_NE(cache->Get(star, 100 + 2 * i, 50 + i).texture, nullptr);
        cache->EndFrame();
    }
    // One load for the first size, then at most one per full interval within the 30 frames.
    EXPECT_LE(cache->loads(), 1 + 30 / SdlTextureCache::kRasterInterval);
    // The animation ends: two frames at the final size and it is drawn exactly.
    EXPECT_FALSE(cache->Holds(star.file.string(), 170, 85));
    // This result is not checked, as it may still be an earlier size; asking for the same size
    // again in the next frame must give the exact one.
    cache->Get(star, 170, 85);
    cache->EndFrame();
    EXPECT_EQ(SizeOf(cache->Get(star, 170, 85)), (Vec2{170, 85}));
}

TEST_F(SdlTextureCacheTest, PicturesNoLongerDrawnAreReleased) {
    cache->Get(star, 100, 50);
    cache->Get(moon, 40, 40);
    cache->EndFrame();
    // By age: only the moon is drawn from now on.
    for (int i = 0; i < SdlTextureCache::kKeepFrames; ++i) {
        // Asking for a picture is what keeps it alive; the star is left out and ages.
        cache->Get(moon, 40, 40);
        cache->EndFrame();
    }
    EXPECT_FALSE(cache->Holds(star.file.string(), 100, 50));
    EXPECT_TRUE(cache->Holds(moon.file.string(), 40, 40));
    // At once, when a view goes away.
    cache->Get(star, 100, 50);
    cache->EndFrame();
    cache->Get(moon, 40, 40);
    cache->EndFrame();
    // The last finished frame drew only the moon, so the star goes now without waiting for
    // kKeepFrames.
    cache->ReleaseUnused();
    EXPECT_FALSE(cache->Holds(star.file.string(), 100, 50));
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_EQ(cache->bytes(), 40u * 40u * 4u);
    // Over budget: what the last frame did not draw goes.
    cache->Get(star, 100, 50);
    cache->EndFrame();
    // One byte is less than the moon's own 6400, so the cache stays over budget, yet the moon
    // survives because the last frame drew it.
    cache->SetBudget(1);
    cache->Get(moon, 40, 40);
    cache->EndFrame();
    EXPECT_FALSE(cache->Holds(star.file.string(), 100, 50));
    EXPECT_TRUE(cache->Holds(moon.file.string(), 40, 40));
}

TEST_F(SdlTextureCacheTest, PngLoadsOnceWhateverTheDrawnSize) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF00FF00u);
    fs::path file = dir.path() / "leaf.png";
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
    Sprite png{"Sprites/leaf", file, 8, 4, {0.5f, 0.5f}, false};
    // Unlike an SVG, a PNG keeps its own 8 x 4 pixels; both drawn sizes are served by the same
    // load.
    EXPECT_EQ(SizeOf(cache->Get(png, 80, 40)), (Vec2{8, 4}));
    EXPECT_EQ(SizeOf(cache->Get(png, 16, 8)), (Vec2{8, 4}));
    EXPECT_EQ(cache->loads(), 1);
}

TEST_F(SdlTextureCacheTest, MissingOrDamagedPictureGivesOnePlaceholderAndOneLogLine) {
    Sprite torn = Svg("torn", 10, 10);
    // The tag is never closed, so this file exists but cannot be parsed, while the other one is
    // missing altogether.
    std::ofstream(torn.file, std::ios::trunc) << "<svg viewBox=\"0 0 10 10\"";
    Sprite gone = Svg("gone", 10, 10);
    fs::remove(gone.file);
    Log::ClearCapture();
    for (int i = 0; i < 3; ++i) {
        SdlTextureCache::Drawn a = cache->Get(torn, 10, 10);
        SdlTextureCache::Drawn b = cache->Get(gone, 10, 10);
        ASSERT_NE(a.texture, nullptr);
        EXPECT_EQ(a.texture, b.texture);  // the shared placeholder
        EXPECT_EQ(SizeOf(a), (Vec2{8, 8}));
        cache->EndFrame();
    }
    auto lines = Log::Captured();
    // Six requests but two lines: a failure is remembered per picture. The torn one is asked for
    // first, hence the order.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find(torn.file.string()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find(gone.file.string()), std::string::npos) << lines[1].text;
}

}  // namespace
}  // namespace eng
