#pragma once
// Sprite pictures as textures of one renderer. An SVG is rasterised at the pixel size it is drawn
// at, one texture per (file, width, height); a PNG is loaded once and scaled when drawn. A picture
// that cannot be read is logged once (naming the file) and drawn as a magenta checker.
//
// While a sprite's drawn size changes every frame (a zoom or a pop animation) the cache does not
// rasterise each step: it rasterises at most once every kRasterInterval frames per file and draws
// the nearest picture it has in between; a size that holds for two frames in a row is rasterised
// at once. Textures not drawn for kKeepFrames frames are released, and the least recently drawn
// ones go first when the cache holds more than its byte budget.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Assets.h"

namespace eng {

class SdlTextureCache {
public:
    static constexpr int64_t kKeepFrames = 180;
    static constexpr int64_t kRasterInterval = 10;
    static constexpr size_t kDefaultBudgetBytes = size_t{256} << 20;

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    struct Drawn {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;  // every pixel fully covered: drawable without blending
    };
    // The picture to draw `sprite` with at `w` x `h` screen pixels; its texture is null only when
    // the renderer cannot make textures at all.
    Drawn Get(const Sprite& sprite, int w, int h);

    // Ends a frame: ages the textures and releases the stale ones.
    void EndFrame();
    // Releases every texture not drawn in the frame just ended (a view went away).
    void ReleaseUnused();
    void SetBudget(size_t bytes) { budget_ = bytes; }

    size_t textureCount() const;
    size_t bytes() const { return bytes_; }
    // How many rasterisations and file loads happened (for tests and benchmarks).
    int64_t loads() const { return loads_; }
    // Whether a picture of this file at exactly this requested size is held (PNG: any size).
    bool Holds(const std::string& file, int w, int h) const;

private:
    struct Picture {
        int keyW = 0, keyH = 0;  // the requested size it was made for (0, 0 for a PNG)
        int texW = 0, texH = 0;
        bool opaque = false;
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };
    struct FileEntry {
        bool failed = false;
        std::vector<Picture> pictures;
        int64_t lastRaster = -1000000;
        int missW = 0, missH = 0;
        int64_t missFrame = -1;
        int64_t lastUsed = 0;
    };

    Picture* Load(const Sprite& sprite, FileEntry& entry, int w, int h);
    Drawn Placeholder();
    Picture* Nearest(FileEntry& entry, int w, int h);
    void Drop(Picture& p);
    void Evict(int64_t olderThan);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, FileEntry> files_;
    SDL_Texture* placeholder_ = nullptr;
    int maxTextureSize_ = 4096;
    int64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t budget_ = kDefaultBudgetBytes;
    int64_t loads_ = 0;
};

}  // namespace eng
