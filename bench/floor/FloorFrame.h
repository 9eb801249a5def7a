/*
 * Replays recorded drawing calls through SDL. ReadOps turns tab-separated trace lines into Op
 * records, Pictures keeps the textures they need, and DrawFrame issues the calls in recorded order
 * on the renderer that Window opened. Open has to succeed before Pictures gets the renderer, and
 * Pictures has to be destroyed or cleared before the Window goes, because its textures belong to
 * that renderer. Load can be called ahead of DrawFrame to keep rasterising out of a measured
 * frame; otherwise DrawFrame makes missing pictures as it meets them.
 */
#pragma once
// The floor's whole drawing code: a frame as the game's frame trace wrote it (@op lines, see
// engine/platform/FrameTrace.h), drawn with nothing but SDL2 and SDL2_image. Each picture is
// rasterised from its SVG at the pixel size the game drew it at, once; texts become blank
// pictures of the same size (the floor has no font code), so blending costs the same.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace floorbench {

// One drawing call. texW and texH are the picture's pixel size and part of its cache key, while x,
// y, w and h are the target rectangle, which may differ in size. The what field holds the
// picture's file path for sprites.
struct Op {
    std::string kind, what;
    bool clip = false, blend = true;
    int texW = 0, texH = 0;
    float x = 0, y = 0, w = 0, h = 0, angle = 0;
    int flip = 0;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// Counts only time the calling thread spends on a CPU, so waiting is left out. 2 s and 500000 ns
// give 2000.5.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// The monotonic clock has an arbitrary starting point, so only the difference between two readings
// means anything.
inline double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// Reads the @op lines of `file`; false (and a message) when it cannot.
inline bool ReadOps(const std::string& file, std::vector<Op>& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "floor: cannot read %s\n", file.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        if (f.empty() || f[0] != "@op") continue;
        // The tag and 15 fields are required. A 17th cell is optional because getline yields no
        // cell for an empty field at the end of a line. On failure, records read before the short
        // line stay in out.
        if (f.size() < 16) {
            std::fprintf(stderr, "floor: %s: a short @op line: %s\n", file.c_str(), line.c_str());
            return false;
        }
        Op op;
        op.kind = f[1];
        op.clip = f[2] == "1";
        op.blend = f[3] == "1";
        op.texW = std::atoi(f[4].c_str());
        op.texH = std::atoi(f[5].c_str());
        op.x = std::strtof(f[6].c_str(), nullptr);
        op.y = std::strtof(f[7].c_str(), nullptr);
        op.w = std::strtof(f[8].c_str(), nullptr);
        op.h = std::strtof(f[9].c_str(), nullptr);
        op.angle = std::strtof(f[10].c_str(), nullptr);
        op.flip = std::atoi(f[11].c_str());
        op.r = static_cast<Uint8>(std::atoi(f[12].c_str()));
        op.g = static_cast<Uint8>(std::atoi(f[13].c_str()));
        op.b = static_cast<Uint8>(std::atoi(f[14].c_str()));
        op.a = static_cast<Uint8>(std::atoi(f[15].c_str()));
        op.what = f.size() > 16 ? f[16] : "";
        out.push_back(op);
    }
    return true;
}

// The pictures of some frames, by (file, width, height).
class Pictures {
public:
    explicit Pictures(SDL_Renderer* r) : r_(r) {}
    ~Pictures() { Clear(); }
    void Clear() {
        for (auto& [k, t] : map_)
            if (t) SDL_DestroyTexture(t);
        map_.clear();
    }
    // Rasterises (or makes) every picture `ops` need that is not held yet.
    void Load(const std::vector<Op>& ops) {
        // Clears and fills are plain rectangles and need no picture.
        for (auto& op : ops)
            if (op.kind == "sprite" || op.kind == "text") Get(op);
    }
    // Returns the held texture or makes it on first use. The pointer stays owned by this object
    // and is valid until Clear; it is null when the picture could not be made.
    SDL_Texture* Get(const Op& op) {
        // Texts drop their content from the key, so two different texts of 120x30 share one
        // texture, while a sprite drawn at two sizes gets two.
        auto key = std::make_tuple(op.kind == "text" ? std::string() : op.what, op.texW, op.texH);
        auto it = map_.find(key);
        if (it != map_.end()) return it->second;
        SDL_Surface* s = nullptr;
        if (op.kind == "text") {
            s = SDL_CreateRGBSurfaceWithFormat(0, op.texW, op.texH, 32, SDL_PIXELFORMAT_ARGB8888);
            // White at alpha 128 of 255: the half transparency makes each text pixel go through
            // real blending.
            if (s) SDL_FillRect(s, nullptr, 0x80FFFFFFu);
        } else if (op.what.size() > 4 && op.what.compare(op.what.size() - 4, 4, ".svg") == 0) {
            std::ifstream in(op.what, std::ios::binary);
            std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The stream reads straight from data without copying it, so data must outlive mem.
            if (SDL_RWops* mem = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()))) {
                // A height of 0 lets SDL_image derive it from the width, keeping the aspect ratio.
                s = IMG_LoadSizedSVG_RW(mem, op.texW, 0);
                SDL_RWclose(mem);
            }
        } else {
            s = IMG_Load(op.what.c_str());
        }
        SDL_Texture* t = nullptr;
        if (s) {
            t = SDL_CreateTextureFromSurface(r_, s);
            SDL_FreeSurface(s);
        }
        if (!t) std::fprintf(stderr, "floor: no picture for %s: %s\n", op.what.c_str(), SDL_GetError());
        // A null is stored too, so a picture that fails is tried and reported once, not on every
        // frame.
        map_[key] = t;
        return t;
    }

private:
    SDL_Renderer* r_;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> map_;
};

// Draws into the renderer but does not present; that is left to the caller.
inline void DrawFrame(SDL_Renderer* r, Pictures& pics, const std::vector<Op>& ops) {
    // Drops any earlier clip so that the renderer agrees with clipping starting as false below.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect viewport{0, 0, 0, 0};
    bool clipping = false;
    for (auto& op : ops) {
        // The clip is touched only when the flag changes. The rectangle is taken from viewport at
        // that moment, so the clear call that sets it has to come before the first clipped call.
        if (op.clip != clipping) {
            clipping = op.clip;
            SDL_RenderSetClipRect(r, clipping ? &viewport : nullptr);
        }
        if (op.kind == "clear" || op.kind == "fill") {
            SDL_FRect rect{op.x, op.y, op.w, op.h};
            SDL_SetRenderDrawBlendMode(r, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
            SDL_RenderFillRectF(r, &rect);
            if (op.kind == "clear")
                viewport = {static_cast<int>(op.x), static_cast<int>(op.y), static_cast<int>(op.w),
                            static_cast<int>(op.h)};
            continue;
        }
        SDL_Texture* t = pics.Get(op);
        if (!t) continue;
        // Blend mode, colour and alpha stay on the texture after a draw, and calls can share a
        // texture, so all three are set each time.
        SDL_SetTextureBlendMode(t, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, op.r, op.g, op.b);
        SDL_SetTextureAlphaMod(t, op.a);
        SDL_FRect dst{op.x, op.y, op.w, op.h};
        // Unturned pictures take the plain copy. Otherwise SDL turns the picture clockwise by
        // angle in degrees, around the centre of dst as no pivot is given.
        if (op.angle == 0 && op.flip == 0)
            SDL_RenderCopyF(r, t, nullptr, &dst);
        else
            SDL_RenderCopyExF(r, t, nullptr, &dst, op.angle, nullptr, static_cast<SDL_RendererFlip>(op.flip));
    }
    SDL_RenderSetClipRect(r, nullptr);
}

// The game's window: same size, hints and renderer.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The hints come first because SDL reads them while it creates the window, renderer and
    // textures. After a failure, whatever was already created stays in the members for the
    // destructor to release.
    bool Open(int w, int h) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail();
        window = SDL_CreateWindow("Xmas Escape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) return Fail();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        return renderer ? true : Fail();
    }
    // The renderer goes before the window it draws to, and SDL itself is shut down last.
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    bool Fail() {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return false;
    }
};

// "--size WxH" -> w, h.
inline bool ParseSize(const char* s, int& w, int& h) {
    // "540x960" gives 540 and 960; "540" fills only w and fails, so w and h count only when the
    // result is true. Text after the second number is ignored.
    return std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace floorbench
