#include "engine/render/sdl/SdlTextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace eng {

namespace {
constexpr int kTextureSizeCap = 4096;

bool ReadAll(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool CompleteSvgTag(const std::string& data) {
    size_t at = data.find("<svg");
    return at != std::string::npos && data.find('>', at) != std::string::npos;
}

bool Opaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Pixels that can be read (or rewritten) as they lie: not RLE-packed, no colour key to turn into alpha.
bool Plain(SDL_Surface* s) {
    return !SDL_MUSTLOCK(s) && !SDL_HasColorKey(s);
}

// SVG pictures come as ABGR: swapping red and blue here takes a fraction of SDL's general
// converter's time, which showed as most of a room move's cost. The swap is done in place, so a
// full-screen picture never needs a second pixel buffer beside the texture it becomes (the peak
// memory of a room move is made of those). Notes whether every pixel is opaque on the way. Returns
// `loaded`'s pixels seen as ARGB (a header only; `loaded` must outlive it), or nullptr when
// `loaded` is some other format.
SDL_Surface* SwapToArgbInPlace(SDL_Surface* loaded, bool& opaque) {
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888 || !Plain(loaded)) return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(loaded->pixels, loaded->w, loaded->h, 32, loaded->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!view) return nullptr;
    Uint32 alpha = 0xFF000000u;
    for (int y = 0; y < loaded->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(loaded->pixels) + y * loaded->pitch);
        for (int x = 0; x < loaded->w; ++x) {
            Uint32 p = row[x];
            alpha &= p;
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    opaque = (alpha & 0xFF000000u) == 0xFF000000u;
    return view;
}

// Makes a texture of `loaded`, which it may rewrite (the caller frees it right after).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* loaded, SDL_ScaleMode scale, int& w, int& h,
                         bool& opaque) {
    // ARGB is what the software renderer blends fastest; accelerated renderers take it as well.
    SDL_Surface* argb = SwapToArgbInPlace(loaded, opaque);
    if (!argb) {
        if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888 && Plain(loaded)) {
            argb = SDL_CreateRGBSurfaceWithFormatFrom(loaded->pixels, loaded->w, loaded->h, 32, loaded->pitch,
                                                      SDL_PIXELFORMAT_ARGB8888);
        } else {
            argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        }
        if (!argb) return nullptr;
        opaque = Opaque(argb);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
    w = argb->w;
    h = argb->h;
    SDL_FreeSurface(argb);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        int m = std::min(info.max_texture_width > 0 ? info.max_texture_width : kTextureSizeCap,
                         info.max_texture_height > 0 ? info.max_texture_height : kTextureSizeCap);
        maxTextureSize_ = std::min(m, kTextureSizeCap);
    }
}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [file, e] : files_)
        for (auto& p : e.pictures) Drop(p);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

size_t SdlTextureCache::textureCount() const {
    size_t n = 0;
    for (auto& [file, e] : files_) n += e.pictures.size();
    return n;
}

bool SdlTextureCache::Holds(const std::string& file, int w, int h) const {
    auto it = files_.find(file);
    if (it == files_.end()) return false;
    for (auto& p : it->second.pictures)
        if ((p.keyW == 0 && p.keyH == 0) || (p.keyW == w && p.keyH == h)) return true;
    return false;
}

void SdlTextureCache::Drop(Picture& p) {
    if (p.texture) {
        SDL_DestroyTexture(p.texture);
        bytes_ -= static_cast<size_t>(p.texW) * static_cast<size_t>(p.texH) * 4;
    }
    p.texture = nullptr;
}

SdlTextureCache::Drawn SdlTextureCache::Placeholder() {
    if (placeholder_) return {placeholder_, 8, 8, true};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px[y * (s->pitch / 4) + x] = ((x / 4 + y / 4) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    int w = 0, h = 0;
    bool opaque = true;
    placeholder_ = MakeTexture(renderer_, s, SDL_ScaleModeNearest, w, h, opaque);
    SDL_FreeSurface(s);
    return {placeholder_, 8, 8, true};
}

SdlTextureCache::Picture* SdlTextureCache::Load(const Sprite& sprite, FileEntry& entry, int w, int h) {
    ++loads_;
    SDL_ClearError();
    SDL_Surface* loaded = nullptr;
    const std::string file = sprite.file.string();
    if (sprite.svg) {
        // Rasterise at the larger of the two scales the drawn size asks for; the other axis is
        // stretched when drawn.
        float s = 1;
        if (sprite.width > 0 && sprite.height > 0) {
            s = std::max(w / sprite.width, h / sprite.height);
            s = std::min({s, maxTextureSize_ / sprite.width, maxTextureSize_ / sprite.height});
        }
        int rw = std::clamp(static_cast<int>(std::ceil(sprite.width * s - 0.01f)), 1, maxTextureSize_);
        std::string data;
        if (!ReadAll(file, data)) {
            SDL_SetError("cannot read %s", file.c_str());
        } else if (!CompleteSvgTag(data)) {
            // SDL_image leaks what it parsed from a file without a whole <svg> element.
            SDL_SetError("no complete <svg> element");
        } else if (SDL_RWops* mem = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()))) {
            loaded = IMG_LoadSizedSVG_RW(mem, rw, 0);
            SDL_RWclose(mem);
        }
    } else {
        loaded = IMG_Load(file.c_str());
    }
    SDL_Texture* t = nullptr;
    Picture p;
    if (loaded && loaded->w > 0 && loaded->h > 0)
        t = MakeTexture(renderer_, loaded, SDL_ScaleModeLinear, p.texW, p.texH, p.opaque);
    const char* why = SDL_GetError();
    std::string reason = why && *why ? why : "unreadable image";
    if (loaded) SDL_FreeSurface(loaded);
    if (!t) {
        entry.failed = true;
        Log::Error("Render: cannot load the picture of sprite '" + sprite.path + "' from " + file + " (" +
                   reason + "); drawing a placeholder");
        return nullptr;
    }
    p.texture = t;
    p.keyW = sprite.svg ? w : 0;
    p.keyH = sprite.svg ? h : 0;
    p.lastUsed = frame_;
    bytes_ += static_cast<size_t>(p.texW) * static_cast<size_t>(p.texH) * 4;
    entry.pictures.push_back(p);
    entry.lastRaster = frame_;
    return &entry.pictures.back();
}

SdlTextureCache::Picture* SdlTextureCache::Nearest(FileEntry& entry, int w, int h) {
    Picture* best = nullptr;
    double bestScore = 0;
    double want = static_cast<double>(w) * h;
    for (auto& p : entry.pictures) {
        double ratio = static_cast<double>(p.texW) * p.texH / want;
        // A larger picture scaled down looks better than a smaller one blown up.
        double score = ratio >= 1 ? std::log(ratio) : -1.5 * std::log(ratio);
        if (!best || score < bestScore) best = &p, bestScore = score;
    }
    if (best) best->lastUsed = frame_;
    return best;
}

SdlTextureCache::Drawn SdlTextureCache::Get(const Sprite& sprite, int w, int h) {
    auto drawn = [](const Picture* p) { return Drawn{p->texture, p->texW, p->texH, p->opaque}; };
    w = std::clamp(w, 1, maxTextureSize_);
    h = std::clamp(h, 1, maxTextureSize_);
    FileEntry& e = files_[sprite.file.string()];
    e.lastUsed = frame_;
    if (e.failed) return Placeholder();
    if (!sprite.svg) {
        if (e.pictures.empty() && !Load(sprite, e, w, h)) return Placeholder();
        e.pictures.front().lastUsed = frame_;
        return drawn(&e.pictures.front());
    }
    for (auto& p : e.pictures)
        if (p.keyW == w && p.keyH == h) {
            p.lastUsed = frame_;
            return drawn(&p);
        }
    bool stable = e.missFrame == frame_ - 1 && e.missW == w && e.missH == h;
    if (e.pictures.empty() || stable || frame_ - e.lastRaster >= kRasterInterval) {
        if (Picture* p = Load(sprite, e, w, h)) return drawn(p);
        return Placeholder();
    }
    if (e.missFrame != frame_ || (e.missW == w && e.missH == h)) {
        // One pending size per file per frame: the first one asked for.
        e.missW = w;
        e.missH = h;
        e.missFrame = frame_;
    }
    return drawn(Nearest(e, w, h));
}

void SdlTextureCache::Evict(int64_t olderThan) {
    for (auto it = files_.begin(); it != files_.end();) {
        auto& pics = it->second.pictures;
        for (auto& p : pics)
            if (p.lastUsed < olderThan) Drop(p);
        pics.erase(std::remove_if(pics.begin(), pics.end(), [](const Picture& p) { return !p.texture; }),
                   pics.end());
        // Failed files stay, so their error is logged once.
        if (pics.empty() && !it->second.failed && it->second.lastUsed < olderThan)
            it = files_.erase(it);
        else
            ++it;
    }
}

void SdlTextureCache::EndFrame() {
    Evict(frame_ - kKeepFrames + 1);
    while (bytes_ > budget_) {
        Picture* lru = nullptr;
        for (auto& [file, e] : files_)
            for (auto& p : e.pictures)
                if (p.lastUsed < frame_ && (!lru || p.lastUsed < lru->lastUsed)) lru = &p;
        if (!lru) break;
        int64_t cut = lru->lastUsed + 1;
        Evict(cut);
    }
    ++frame_;
}

void SdlTextureCache::ReleaseUnused() {
    Evict(frame_ - 1);
}

}  // namespace eng
