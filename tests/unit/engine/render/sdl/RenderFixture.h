/*
 * Prepares a content folder to render from, then judges a screenshot of it by sampling points. A
 * test copies the fixture and fonts into its own directory, renders the scene, saves a PNG and
 * passes that file to the check. The check scales each listed point from the 1080 x 1920 layout to
 * the picture's size and compares its colour within a tolerance given by the caller. Only the
 * listed points are compared.
 */
#pragma once
// The drawing fixture (tests/fixtures/render, see its README) with the build's default fonts,
// and the colours a correct frame of it shows, for checking screenshots of any size.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {

// Copies the fixture under `into` with Fonts/ from the build's content folder; returns the root.
inline std::filesystem::path CopyRenderContent(const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    fs::path root = into / "content";
    // This copy comes first because it creates root, which the Fonts copy needs as an existing
    // parent. Neither copy may overwrite, so a file already at the destination throws
    // filesystem_error; `into` should be a fresh folder.
    fs::copy(fs::path(XE_FIXTURES_DIR) / "render", root, fs::copy_options::recursive);
    fs::copy(fs::path(XE_BUILD_CONTENT) / "Fonts", root / "Fonts", fs::copy_options::recursive);
    return root;
}

struct ExpectedPixel {
    const char* what;
    float x, y;  // on a 1080 x 1920 screen
    int r, g, b;
};

inline std::vector<ExpectedPixel> RenderFixturePixels() {
    // In decimal this is 32, 64, 128. The half-alpha entry below, 144, 160, 192, lies midway
    // between it and 255, rounded up.
    const int bg[3] = {0x20, 0x40, 0x80};
    return {
        {"upper bar", 540, 100, 0, 0, 0},
        {"lower bar", 540, 1820, 0, 0, 0},
        {"camera background", 540, 300, bg[0], bg[1], bg[2]},
        {"sprite, left half", 190, 560, 255, 0, 0},
        {"sprite, right half", 290, 560, 0, 0, 255},
        {"quarter turn: left half below", 540, 615, 255, 0, 0},
        {"quarter turn: right half above", 540, 505, 0, 0, 255},
        {"tilted 30 degrees: left half down left", 197, 835, 255, 0, 0},
        {"tilted 30 degrees: right half up right", 283, 785, 0, 0, 255},
        {"tilted 30 degrees: a corner cut off", 140, 760, bg[0], bg[1], bg[2]},
        {"mirrored: left half on the right", 890, 560, 255, 0, 0},
        {"mirrored: right half on the left", 790, 560, 0, 0, 255},
        {"tinted and resized", 240, 300, 255, 128, 0},
        {"tinted, just inside the viewport", 240, 212, 255, 128, 0},
        {"tinted, cut off by the bar", 240, 172, 0, 0, 0},
        {"placeholder, magenta square", 812, 282, 255, 0, 255},
        {"placeholder, black square", 868, 282, 0, 0, 0},
        {"UI image tinted green", 540, 1560, 0, 255, 0},
        {"fill at half alpha", 240, 1260, 144, 160, 192},
        {"fitted picture: above it", 840, 1180, bg[0], bg[1], bg[2]},
        {"fitted picture: left half", 790, 1260, 255, 0, 0},
        {"fitted picture: right half", 890, 1260, 0, 0, 255},
        {"text, upper left of its box", 425, 875, 255, 255, 0},
        {"text box, lower right", 660, 1080, bg[0], bg[1], bg[2]},
    };
}

// Loads the PNG and checks every expected colour at the matching point of its size.
inline void ExpectRenderFixture(const std::filesystem::path& png, int tolerance) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // A fatal assertion returns from this helper only; the calling test carries on.
    ASSERT_NE(loaded, nullptr) << png << ": " << IMG_GetError();
    // Whatever format the PNG decoded to, the pixels now have the one packed layout that the
    // shifts below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    float sx = s->w / 1080.0f, sy = s->h / 1920.0f;
    for (const auto& p : RenderFixturePixels()) {
        // Each axis has its own scale: in a 540 x 960 picture the point (812, 282) is read at
        // (406, 141).
        int x = static_cast<int>(p.x * sx), y = static_cast<int>(p.y * sy);
        // pitch is a row's length in bytes and may include padding, so a row is pitch / 4 pixels
        // apart, not w.
        Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        // Non-fatal, so one run reports every wrong point and still reaches the surface's release.
        EXPECT_TRUE(std::abs(r - p.r) <= tolerance && std::abs(g - p.g) <= tolerance &&
                    std::abs(b - p.b) <= tolerance)
            << p.what << " at (" << x << ", " << y << ") of " << s->w << "x" << s->h << ": got (" << r << ", "
            << g << ", " << b << "), want (" << p.r << ", " << p.g << ", " << p.b << ")";
    }
    SDL_FreeSurface(s);
}

}  // namespace eng::test
