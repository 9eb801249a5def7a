#pragma once
// Draws a frame's draw list with an SDL renderer: black, then the camera's viewport in its
// background colour with the world items clipped to it, then the UI over the whole target.
// The same code draws into a window (the renderer belongs to the window) and off screen (a
// software renderer on a surface of the frame's size, owned here) for headless screenshots.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/sdl/ScreenQuad.h"
#include "engine/render/sdl/SdlTextCache.h"
#include "engine/render/sdl/SdlTextureCache.h"
#include "engine/render/sdl/SdlTurnCache.h"

namespace eng {

class SdlRenderBackend : public RenderBackend {
public:
    // Draws on a window's renderer, which must outlive this backend.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    // Draws off screen, on a surface sized to each drawn frame.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen();
    ~SdlRenderBackend() override;

    void Draw(const DrawList& list) override;
    bool SavePng(const std::string& file) override;
    void ReleaseUnused() override;
    int64_t pictureLoads() const override;
    void RecordOps(std::vector<DrawOp>* sink) override { record_ = sink; }

    SdlTextureCache* textures() { return textures_.get(); }
    SdlTextCache* texts() { return texts_.get(); }
    SdlTurnCache* turns() { return turns_.get(); }
    // The off-screen picture (nullptr for a window backend or before the first frame).
    SDL_Surface* surface() const { return surface_; }

private:
    SdlRenderBackend() = default;
    bool PrepareOffscreen(int w, int h);
    void ResetCaches();
    void DrawOne(const DrawItem& item, const SDL_Rect& clip);
    void DrawSprite(const DrawItem& item, const SDL_Rect& clip);
    void DrawFill(const DrawItem& item, const SDL_Rect& clip);
    void DrawText(const DrawItem& item, const SDL_Rect& clip);
    void Record(DrawOp::Kind kind, const std::string& what, int texW, int texH, float x, float y, float w,
                float h, float angle, int flip, const Color& c, bool blend);

    SDL_Renderer* renderer_ = nullptr;
    bool offscreen_ = false;
    SDL_Surface* surface_ = nullptr;  // off screen only, with its own renderer
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlTextCache> texts_;
    std::unique_ptr<SdlTurnCache> turns_;  // software renderers only: a GPU turns pictures for free
    bool drawn_ = false;
    std::vector<DrawOp>* record_ = nullptr;
    bool clipping_ = false;  // drawing the world items (clipped to the viewport)
    int64_t loadsBefore_ = 0;  // picture loads of texture caches already replaced
    bool fontWarned_ = false;
};

}  // namespace eng
