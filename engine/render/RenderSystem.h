#pragma once
// The render phase and the geometry behind hit testing: where each sprite, collider and UI
// rectangle is on screen. Layout is computed from transforms on demand, so headless runs and a
// window agree exactly.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class GameObject;
class RectTransform;
class Canvas;

class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();

    Vec2 screenSize() const { return screen_; }
    void SetScreenSize(Vec2 s) { screen_ = s; }

    // Builds this frame's draw list and hands it to the backend (if any).
    void Render();
    DrawList BuildDrawList() const;
    const DrawList& lastDrawList() const { return last_; }
    // CPU time of this thread in the last render phase (building the draw list and drawing it).
    double lastRenderCpuSeconds() const { return lastRenderCpu_; }

    // A drawing component was destroyed (a view, a panel went away): once the next frame has been
    // drawn, the backend lets go of every picture that frame did not draw, instead of holding it
    // until it ages out.
    void NoteDrawableDestroyed() { drawableGone_ = true; }

    void SetBackend(std::unique_ptr<RenderBackend> b);
    RenderBackend* backend() const { return backend_.get(); }
    // A backend used only to draw screenshots when no window is open (set by the platform layer).
    void SetOffscreenFactory(std::function<std::unique_ptr<RenderBackend>()> f) { offscreenFactory_ = std::move(f); }
    // Draws the current frame (again, headless: off-screen) and writes it as PNG.
    bool Screenshot(const std::string& file);

    // The root canvas above this UI element (nullptr for scene objects).
    static Canvas* CanvasOf(const GameObject* go);
    // Local space of a UI element -> screen pixels.
    Affine2 UIToScreen(const RectTransform* rt) const;
    // Local space of a scene object -> screen pixels through the main camera.
    Affine2 WorldToScreen(const GameObject* go) const;
    // Bounding box on screen of a UI rectangle, or of a scene object's collider / sprite.
    bool ScreenRectOf(const GameObject* go, Rect& out) const;

    // The object a tap at this screen point hits: UI first (top-most canvas, last drawn element
    // first, raycast targets only, canvas groups may block), then 2D colliders through the camera
    // (highest sorting order, then last in hierarchy order). nullptr when nothing is hit.
    GameObject* Raycast(Vec2 screenPoint) const;

private:
    Vec2 screen_{1080, 1920};
    DrawList last_;
    double lastRenderCpu_ = 0;
    bool drawableGone_ = false;
    std::unique_ptr<RenderBackend> backend_;
    std::function<std::unique_ptr<RenderBackend>()> offscreenFactory_;
};

}  // namespace eng
