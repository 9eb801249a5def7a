#pragma once
// Turned (rotated or mirrored) pictures for the software renderer, which otherwise turns a
// picture afresh each time it is drawn, at several times the cost of a plain copy. A picture
// drawn at the same angle, size and mirrors in two frames in a row is turned once into a texture
// of its own and from then on drawn as a plain copy; one whose angle changes every frame (an
// animation) is drawn directly, since turning it once more would not pay.
//
// Entries are keyed by the source texture and live only while drawn (dropped after a frame
// without it); the source is drawn in the same frames, so it always outlives its entries.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace eng {

class SdlTurnCache {
public:
    explicit SdlTurnCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTurnCache();
    SdlTurnCache(const SdlTurnCache&) = delete;
    SdlTurnCache& operator=(const SdlTurnCache&) = delete;

    // Draws `texture` (its tint and blending already set) into `dst`, turned `angle` degrees
    // clockwise about the centre, with the mirrors.
    void Draw(SDL_Texture* texture, const SDL_FRect& dst, double angle, SDL_RendererFlip flip);
    void EndFrame();
    size_t size() const { return entries_.size(); }
    size_t turnedCount() const;

private:
    using Key = std::tuple<SDL_Texture*, long, int, int, int>;
    struct Entry {
        SDL_Texture* turned = nullptr;
        int w = 0, h = 0;
        int64_t lastSeen = -2;
    };
    SDL_Texture* Turn(SDL_Texture* texture, const SDL_FRect& dst, double angle, SDL_RendererFlip flip, int& w,
                      int& h);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    int64_t frame_ = 0;
};

}  // namespace eng
