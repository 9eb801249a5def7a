#pragma once
// Drawn text as textures of one renderer: each distinct (text, font, pixel size, wrap width,
// alignment, line spacing) is laid out and rendered once, in white, and tinted when drawn, so a
// fading or recoloured text costs nothing extra. Fonts are opened once per (file, pixel size).
// Textures and fonts not used for kKeepFrames frames are released.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/content/Assets.h"
#include "engine/render/Text.h"

namespace eng {

class SdlTextCache {
public:
    static constexpr int64_t kKeepFrames = 180;

    struct Rendered {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, unusable font)
        int w = 0, h = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The text wrapped to `wrapWidth` pixels, each line placed by the alignment's column; the
    // block is only as wide as its widest line (the caller places it in the box).
    Rendered Get(const std::string& text, const Font& font, int pixels, int wrapWidth, TextAlign align,
                 float lineSpacing);

    void EndFrame();
    void ReleaseUnused();
    size_t textureCount() const { return texts_.size(); }
    size_t fontCount() const { return fonts_.size(); }

    // 0 left, 1 centre, 2 right / 0 upper, 1 middle, 2 lower.
    static int Column(TextAlign a) { return static_cast<int>(a) % 3; }
    static int Row(TextAlign a) { return static_cast<int>(a) / 3; }

private:
    struct Entry {
        Rendered r;
        int64_t lastUsed = 0;
    };
    struct FontEntry {
        TTF_Font* font = nullptr;
        int64_t lastUsed = 0;
    };
    TTF_Font* OpenFont(const Font& font, int pixels);
    SDL_Surface* Compose(TTF_Font* font, const std::string& text, int wrapWidth, int column,
                         float lineSpacing);
    void Evict(int64_t olderThan);

    SDL_Renderer* renderer_;
    bool ttf_ = false;
    std::map<std::string, Entry> texts_;
    std::map<std::pair<std::string, int>, FontEntry> fonts_;
    std::set<std::string> failedFonts_;
    int64_t frame_ = 0;
};

}  // namespace eng
