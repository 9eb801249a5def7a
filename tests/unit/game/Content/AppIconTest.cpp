#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/App.h"
#include "engine/platform/sdl/SdlWindowOptions.h"

// The game's window icon: the content's "window.icon" setting names a file the window can draw, and
// the drawing is the icon (a round picture in the game's colours), not an empty or broken image.
namespace Trevalo::Scripts::Content {
namespace {

namespace fs = std::filesystem;

TEST(AppIconTest, TheIconSettingNamesAnSvgThatDrawsAtWindowIconSize) {
    const fs::path content = XE_BUILD_CONTENT;
    std::ifstream in(content / "settings.json");
    ASSERT_TRUE(in.is_open());
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(in);
    eng::AppOptions app;
    app.contentRoot = content;
    eng::SdlWindowOptions o = eng::SdlWindowOptions::From(settings, app);
    ASSERT_FALSE(o.icon.empty()) << "settings.json sets no window.icon";
    ASSERT_TRUE(fs::is_regular_file(o.icon)) << o.icon;
    EXPECT_EQ(o.icon.extension(), ".svg");

    // The size the window asks for (SdlWindow), and a small one as task bars show it.
    for (int size : {128, 32}) {
        SDL_RWops* rw = SDL_RWFromFile(o.icon.string().c_str(), "rb");
        ASSERT_NE(rw, nullptr) << SDL_GetError();
        SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, size, size);
        SDL_RWclose(rw);
        ASSERT_NE(loaded, nullptr) << o.icon << ": " << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, size);
        EXPECT_EQ(s->h, size);
        auto pixel = [s](int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; };
        int opaque = 0;
        std::set<Uint32> colours;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32 p = pixel(x, y);
                if ((p >> 24) > 200) {
                    ++opaque;
                    colours.insert(p & 0xF0F0F0);
                }
            }
        // A round icon: its corners are clear, most of the square is drawn, in several colours.
        EXPECT_LT(pixel(0, 0) >> 24, 50u) << "size " << size;
        EXPECT_GT(opaque, size * size / 2) << "size " << size;
        EXPECT_GE(colours.size(), 4u) << "size " << size;
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::Content
