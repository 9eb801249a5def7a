#pragma once
// What one frame draws, built by RenderSystem and handed to a backend: the camera's picture
// (clipped to the viewport) and then the canvases. Every item carries its rectangle in its own
// local space (y up) and the transform from there to screen pixels (origin top-left, y down).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/DrawOp.h"
#include "engine/render/Text.h"

namespace eng {

struct DrawItem {
    enum class Kind { Sprite, Fill, Text };
    Kind kind = Kind::Fill;
    SpriteRef sprite;
    Color color{1, 1, 1, 1};  // tint (sprites), fill colour, text colour; alpha already multiplied
    Rect local;
    Affine2 toScreen;
    bool preserveAspect = false;
    // Text only.
    std::string text;
    FontRef font;
    bool bold = false;
    float fontPixels = 0;  // font size in screen pixels
    TextAlign align = TextAlign::MiddleCenter;
    float lineSpacing = 1.0f;
};

struct DrawList {
    Vec2 screen{1080, 1920};
    Color clearColor{0, 0, 0, 1};
    Rect viewport{0, 0, 1080, 1920};  // camera viewport in screen pixels
    bool hasCamera = false;
    std::vector<DrawItem> world;
    std::vector<DrawItem> ui;
};

// A drawing backend: the SDL renderer in a window, or an off-screen one for screenshots.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const DrawList& list) = 0;
    // Writes the last drawn frame as a PNG; false (logged) when it cannot.
    virtual bool SavePng(const std::string& file) = 0;
    // Textures no longer referenced by any live sprite may be released.
    virtual void ReleaseUnused() {}
    // How many pictures have been rasterised or read from files so far.
    virtual int64_t pictureLoads() const { return 0; }
    // While `sink` is set, each Draw replaces its contents with the calls that frame made
    // (nullptr stops it). The sink must outlive the recording.
    virtual void RecordOps(std::vector<DrawOp>* sink) {}
};

}  // namespace eng
