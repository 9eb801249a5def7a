/*
 * Renders wrapped, aligned text into white textures and keeps them, along with the opened fonts,
 * for reuse. Get looks up a finished text first; on a miss it goes through OpenFont and Compose
 * and uploads the result. Lookups stamp entries with the frame counter, which EndFrame advances
 * after evicting what has gone unused too long.
 */
#include "engine/render/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/sdl/TextWrap.h"

namespace eng {

namespace {
// Larger requests are rendered at this size.
constexpr int kMaxPixels = 2048;
// A text whose surface would exceed this on either side is not composed, and nothing is drawn for
// it.
constexpr int kMaxSurfaceSide = 8192;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_)
        Log::Error(std::string("Render: the font library did not start (") + TTF_GetError() +
                   "); texts are not drawn");
}

// Fonts have to be closed before TTF_Quit, which is called only to match a successful TTF_Init.
SdlTextCache::~SdlTextCache() {
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.r.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
    if (ttf_) TTF_Quit();
}

TTF_Font* SdlTextCache::OpenFont(const Font& font, int pixels) {
    std::string file = font.file.string();
    auto key = std::make_pair(file, pixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    // Failures are remembered by file, not by size, so one failed open rules the file out at every
    // size and logs a single error.
    if (failedFonts_.count(file)) return nullptr;
    // Point sizes at 72 dpi are pixels.
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixels);
    if (!f) {
        failedFonts_.insert(file);
        Log::Error("Render: cannot open font '" + font.path + "' (" + file + "): " + TTF_GetError() +
                   "; texts in it are not drawn");
        return nullptr;
    }
    fonts_[key] = {f, frame_};
    return f;
}

// Returns a surface the caller must free, or nullptr when the size is out of bounds or the
// allocation fails.
SDL_Surface* SdlTextCache::Compose(TTF_Font* font, const std::string& text, int wrapWidth, int column,
                                   float lineSpacing) {
    auto measure = [font](std::string_view s) {
        // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on, so the piece is
        // copied.
        std::string line(s);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        return w;
    };
    std::vector<std::string> lines = WrapText(text, wrapWidth, measure);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (auto& l : lines) {
        SDL_Surface* s =
            l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) width = std::max(width, s->w);
        // Empty lines are stored as nullptr, so that the index still gives the line's vertical
        // position.
        rendered.push_back(s);
    }
    int step = static_cast<int>(std::lround(TTF_FontLineSkip(font) * std::max(0.0f, lineSpacing)));
    // The last line counts with its full font height: three lines at a step of 60 with a font
    // height of 56 need 2 * 60 + 56 = 176.
    int height = static_cast<int>(lines.size() - 1) * step + TTF_FontHeight(font);
    SDL_Surface* out = nullptr;
    if (width <= kMaxSurfaceSide && height > 0 && height <= kMaxSurfaceSide)
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        // Transparent white underneath, so blending the white glyphs keeps their colour at the edges.
        SDL_FillRect(out, nullptr, 0x00FFFFFFu);
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            SDL_Rect at{column == 0   ? 0
                        : column == 1 ? (width - s->w) / 2
                                      : width - s->w,
                        static_cast<int>(i) * step, s->w, s->h};
            // Blending lets lines overlap when the spacing is tight, without one line's
            // transparent pixels erasing its neighbour.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(s, nullptr, out, &at);
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return out;
}

// The cache keeps ownership of the returned texture, which is destroyed on eviction, so callers
// should ask again for each frame.
SdlTextCache::Rendered SdlTextCache::Get(const std::string& text, const Font& font, int pixels, int wrapWidth,
                                         TextAlign align, float lineSpacing) {
    if (!ttf_ || text.empty() || pixels <= 0) return {};
    // Clamped before the key is built, so oversized requests share one entry.
    pixels = std::min(pixels, kMaxPixels);
    int column = Column(align);
    // The separators stop neighbouring numbers running together, as 12 and 345 would with 123 and
    // 45. Colour is left out because the caller tints the white texture, and the vertical
    // alignment because it only affects placement.
    std::string key = font.file.string() + '\x1f' + std::to_string(pixels) + '\x1f' +
                      std::to_string(wrapWidth) + '\x1f' + std::to_string(column) + '\x1f' +
                      std::to_string(lineSpacing) + '\x1f' + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        // Keeps the font from ageing out while its texts are still being shown from the cache.
        if (auto f = fonts_.find({font.file.string(), pixels}); f != fonts_.end())
            f->second.lastUsed = frame_;
        return it->second.r;
    }
    TTF_Font* f = OpenFont(font, pixels);
    if (!f) return {};
    Entry e;
    e.lastUsed = frame_;
    if (SDL_Surface* s = Compose(f, text, wrapWidth, column, lineSpacing)) {
        e.r.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.r.w = s->w;
        e.r.h = s->h;
        SDL_FreeSurface(s);
        if (e.r.texture) {
            SDL_SetTextureBlendMode(e.r.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.r.texture, SDL_ScaleModeLinear);
        }
    }
    // A text that could not be made is remembered too (as nothing), so it is not retried each frame.
    texts_[key] = e;
    return e.r;
}

// Entries stamped exactly olderThan stay. erase returns the next iterator, so the loop advances
// only when nothing was removed.
void SdlTextCache::Evict(int64_t olderThan) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < olderThan) {
            if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->second.lastUsed < olderThan) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextCache::EndFrame() {
    // If kKeepFrames were 3, the end of frame 10 would evict stamps below 8 and keep 8, 9 and 10.
    Evict(frame_ - kKeepFrames + 1);
    ++frame_;
}

void SdlTextCache::ReleaseUnused() {
    // Meant for between frames: EndFrame has already advanced the counter, so after frame 10 it is
    // 11 and everything last used before frame 10 goes.
    Evict(frame_ - 1);
}

}  // namespace eng
