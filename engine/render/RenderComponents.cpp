/*
 * Works out where things land on the screen: the camera's viewport and its conversions between
 * pixels and world points, the scale of a canvas, and the drawn size of a sprite. Both point
 * conversions build on the same viewport and units per pixel, so they undo each other as long as
 * the camera's size is not zero. Sprites and graphics tell the render system when they are
 * destroyed. The last lines register the component classes under their content names.
 */
#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace eng {

Camera* Camera::main() { return Engine::Current() ? Engine::Get().FindObjectOfType<Camera>() : nullptr; }

Rect Camera::PixelRect(Vec2 screen) const {
    // rect.y counts from the bottom; screen pixels from the top.
    return {rect.x * screen.x, (1 - rect.y - rect.h) * screen.y, rect.w * screen.x, rect.h * screen.y};
}

float Camera::UnitsPerPixel(Vec2 screen) const {
    Rect vp = PixelRect(screen);
    // Size 960 on a viewport 1920 pixels high gives 1 unit per pixel; a viewport without height
    // falls back to 1, which avoids dividing by zero.
    return vp.h > 0 ? 2 * orthographicSize / vp.h : 1;
}

Vec2 Camera::ScreenToWorld(Vec2 p, Vec2 screen) const {
    Rect vp = PixelRect(screen);
    float u = UnitsPerPixel(screen);
    Vec3 c = transform()->position();
    // Y is subtracted because pixels count downwards and world units upwards.
    return {c.x + (p.x - (vp.x + vp.w * 0.5f)) * u, c.y - (p.y - (vp.y + vp.h * 0.5f)) * u};
}

Vec2 Camera::WorldToScreen(Vec2 w, Vec2 screen) const {
    Rect vp = PixelRect(screen);
    float u = UnitsPerPixel(screen);
    Vec3 c = transform()->position();
    return {vp.x + vp.w * 0.5f + (w.x - c.x) / u, vp.y + vp.h * 0.5f - (w.y - c.y) / u};
}

// Its pictures may go once a frame has been drawn without it.
void SpriteRenderer::OnDestroy() {
    if (Engine::Current()) Engine::Get().render().NoteDrawableDestroyed();
}

void Graphic::OnDestroy() {
    if (Engine::Current()) Engine::Get().render().NoteDrawableDestroyed();
}

Vec2 SpriteRenderer::DrawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? Vec2{sprite->width, sprite->height} : Vec2{0, 0};
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so a canvas never counts itself; a disabled canvas above still makes
    // this one nested.
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    Vec2 screen = Engine::Current() ? Engine::Get().render().screenSize() : Vec2{1080, 1920};
    if (auto* s = GetComponent<CanvasScaler>()) return s->ScaleFactor(screen);
    return 1.0f;
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Twice the reference width at the same height gives lw 1 and lh 0; match 0.5 then yields
    // 2^0.5, about 1.41.
    return std::pow(2.0f, lw + (lh - lw) * m);
}

}  // namespace eng

XE_COMPONENT(eng::Camera, "Camera")
XE_COMPONENT(eng::SpriteRenderer, "SpriteRenderer")
XE_COMPONENT(eng::Canvas, "Canvas")
XE_COMPONENT(eng::CanvasScaler, "CanvasScaler")
XE_COMPONENT(eng::CanvasGroup, "CanvasGroup")
XE_COMPONENT(eng::Image, "Image")
XE_COMPONENT(eng::Text, "Text")
