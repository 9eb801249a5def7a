/*
 * Draws turned pictures directly until a key repeats, then from a stored texture. Draw looks up
 * the entry, has Turn fill it when the key is steady, and puts the source's current tint on the
 * copy. EndFrame drops entries the frame did not draw and advances the counter that Draw's test
 * relies on, so it belongs once after each frame's drawing.
 */
#include "engine/render/sdl/SdlTurnCache.h"

#include <cmath>

namespace eng {

SdlTurnCache::~SdlTurnCache() {
    for (auto& [k, e] : entries_)
        if (e.turned) SDL_DestroyTexture(e.turned);
}

size_t SdlTurnCache::turnedCount() const {
    size_t n = 0;
    for (auto& [k, e] : entries_) n += e.turned != nullptr;
    return n;
}

SDL_Texture* SdlTurnCache::Turn(SDL_Texture* texture, const SDL_FRect& dst, double angle,
                                SDL_RendererFlip flip, int& w, int& h) {
    double r = angle * 3.14159265358979323846 / 180.0;
    double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    // The box around the turned picture, plus two pixels of margin: 100 x 50 at 30 degrees needs
    // 111.6 x 93.3, so the texture is 114 x 96.
    w = static_cast<int>(std::ceil(dst.w * c + dst.h * s)) + 2;
    h = static_cast<int>(std::ceil(dst.w * s + dst.h * c)) + 2;
    SDL_Texture* turned =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!turned) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, turned) != 0) {
        SDL_DestroyTexture(turned);
        return nullptr;
    }
    // The picture's own pixels, alpha included: no blending, no tint (the tint goes on the copy).
    Uint8 cr, cg, cb, ca;
    SDL_BlendMode mode;
    // The source's tint and blending are saved and put back below, because Draw reads the tint
    // again after this call to colour the copy.
    SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture, &ca);
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    SDL_FRect inner{(w - dst.w) * 0.5f, (h - dst.h) * 0.5f, dst.w, dst.h};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &inner, angle, nullptr, flip);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureColorMod(texture, cr, cg, cb);
    SDL_SetTextureAlphaMod(texture, ca);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    return turned;
}

void SdlTurnCache::Draw(SDL_Texture* texture, const SDL_FRect& dst, double angle, SDL_RendererFlip flip) {
    // Position is not in the key, so a moving picture keeps its texture. Angles count in
    // hundredths of a degree: 12.341 and 12.344 share an entry.
    Key key{texture, std::lround(angle * 100.0), static_cast<int>(flip), static_cast<int>(std::lround(dst.w)),
            static_cast<int>(std::lround(dst.h))};
    Entry& e = entries_[key];
    // A second draw in the same frame also counts as steady. A new entry starts at -2, so even in
    // frame 0 it does not.
    bool steady = e.lastSeen == frame_ - 1 || e.lastSeen == frame_;
    e.lastSeen = frame_;
    // If Turn fails, the entry stays empty: this draw goes direct and the next steady one tries
    // again.
    if (!e.turned && steady) e.turned = Turn(texture, dst, angle, flip, e.w, e.h);
    if (!e.turned) {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, flip);
        return;
    }
    Uint8 cr, cg, cb, ca;
    SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture, &ca);
    SDL_SetTextureColorMod(e.turned, cr, cg, cb);
    SDL_SetTextureAlphaMod(e.turned, ca);
    // Both share a centre: with dst.x 10, dst.w 100 and a 114-wide texture, the copy starts at 3.
    SDL_Rect at{static_cast<int>(std::lround(dst.x + dst.w * 0.5f - e.w * 0.5f)),
                static_cast<int>(std::lround(dst.y + dst.h * 0.5f - e.h * 0.5f)), e.w, e.h};
    SDL_RenderCopy(renderer_, e.turned, nullptr, &at);
}

void SdlTurnCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastSeen < frame_) {
            if (it->second.turned) SDL_DestroyTexture(it->second.turned);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace eng
