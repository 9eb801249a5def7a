/*
 * Turns the scene into a draw list for the backend and answers where objects are on the screen and
 * what lies under a point. World objects go through the camera's matrix and are sorted; UI
 * elements go through their outermost canvas and keep hierarchy order. Drawing, bounds and hit
 * tests share these transforms, so a change to one must suit the others. Hit tests walk the
 * canvases and their elements backwards, topmost first, and then try the world. The destroy flag
 * is taken up by the next render, which lets the backend release pictures after drawing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace eng {

namespace {

// CPU time of the calling thread, so time spent blocked or asleep does not count; only differences
// between two readings are meaningful.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct CanvasEntry {
    Canvas* canvas;
    size_t order;
};

// Root canvases in draw order (sorting order, then scene order).
std::vector<CanvasEntry> RootCanvases() {
    std::vector<CanvasEntry> out;
    size_t n = 0;
    Engine::Get().ForEachObject([&](GameObject* g) {
        ++n;
        if (!g->activeInHierarchy()) return;
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c->IsRootCanvas()) out.push_back({c, n});
    });
    // The sort is stable: canvases with an equal sortingOrder stay in the order the walk found
    // them.
    std::stable_sort(out.begin(), out.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
    return out;
}

// Sizes a root canvas's rectangle to the scaled screen.
void LayoutCanvas(Canvas* c, Vec2 screen) {
    auto* rt = c->rectTransform();
    if (!rt) return;
    float s = c->ScaleFactor();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    // A screen 2160 pixels wide at scale 2 makes the canvas 1080 units wide.
    rt->sizeDelta = {screen.x / s, screen.y / s};
}

// Square root of the area scale, one factor even when x and y differ. The absolute value is needed
// because the y flip makes the determinant negative: scales 2 and -2 give -4, hence 2.
float AffineScale(const Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// One enabled group that does not block raycasts, on the object or anywhere above it, is enough; a
// group nested deeper cannot switch hits back on.
bool Blocked(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->blocksRaycasts) return true;
    }
    return false;
}

struct UIElement {
    Graphic* graphic;
    float alpha;
};

// An object whose destroy is pending goes at the end of this frame: drawing it would show the
// view it is being replaced by with its predecessor's pieces on top for one frame (a room move).
void CollectUI(GameObject* g, float alpha, std::vector<UIElement>& out) {
    // Returning here drops the whole subtree, which is why activeSelf is enough: an inactive
    // parent is never descended into.
    if (!g->activeSelf() || g->IsDestroyPending()) return;
    // Alpha is passed by value, so it multiplies down a branch without touching siblings: a 0.5
    // group inside a 0.5 group gives 0.25.
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) alpha *= cg->alpha;
    for (auto& c : g->components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled()) out.push_back({gr, alpha});
    // Children follow their parent in the list and so draw over it; Raycast relies on this order
    // when it walks backwards.
    for (size_t i = 0; i < g->children().size(); ++i) CollectUI(g->children()[i].get(), alpha, out);
}

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

// Null is accepted and leaves no backend; the previous backend is destroyed here, so whatever it
// draws with must still exist.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> b) { backend_ = std::move(b); }

// Keeps overwriting the result on the way up, so it returns the outermost canvas, enabled or not.
// Null marks a world object.
Canvas* RenderSystem::CanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Affine2 RenderSystem::UIToScreen(const RectTransform* rt) const {
    const GameObject* go = rt->gameObject();
    Canvas* canvas = CanvasOf(go);
    if (!canvas) return WorldToScreen(go);
    LayoutCanvas(canvas, screen_);
    float s = canvas->ScaleFactor();
    // Puts the canvas's origin at the middle of the screen and flips y. On 1080 x 1920 at scale 2,
    // canvas point (10, 10) lands on pixel (560, 940).
    Affine2 m{s, 0, 0, -s, screen_.x * 0.5f, screen_.y * 0.5f};
    // Chain from the canvas object (exclusive) down to the element.
    std::vector<const Transform*> chain;
    // The canvas's own transform is left out because the matrix above stands in for it. The chain
    // is gathered from the element upwards, then multiplied in reverse so the outermost parent
    // applies last.
    for (const GameObject* g = go; g && g != canvas->gameObject(); g = g->parent()) chain.push_back(g->transform());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->LocalMatrix();
    return m;
}

// World -> screen pixels through `cam` (identity without a camera).
static Affine2 CameraMatrix(const Camera* cam, Vec2 screen) {
    if (!cam) return {};
    Rect vp = cam->PixelRect(screen);
    float u = cam->UnitsPerPixel(screen);
    Vec3 cp = cam->transform()->position();
    // The same mapping as Camera::WorldToScreen in matrix form. The two must stay in step, because
    // Raycast goes back through ScreenToWorld and would otherwise miss what was drawn.
    return {1 / u, 0, 0, -1 / u, vp.x + vp.w * 0.5f - cp.x / u, vp.y + vp.h * 0.5f + cp.y / u};
}

Affine2 RenderSystem::WorldToScreen(const GameObject* go) const {
    return CameraMatrix(Camera::main(), screen_) * go->transform()->WorldMatrix();
}

// Takes all four corners, since rotation or the y flip can make any of them the smallest; the
// resulting width and height are never negative.
static Rect BoundsOf(const Affine2& m, Rect local) {
    Vec2 pts[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                   m.Apply({local.x, local.y + local.h}), m.Apply({local.x + local.w, local.y + local.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The first match decides: a canvas element's rectangle, then box, circle and polygon colliders,
// then a RectTransform outside any canvas, then the sprite. Colliders come before the sprite, so
// the result is the tappable area where there is one. With none of these it returns false and
// leaves out untouched.
bool RenderSystem::ScreenRectOf(const GameObject* go, Rect& out) const {
    if (auto* rt = dynamic_cast<const RectTransform*>(go->transform()); rt && CanvasOf(go)) {
        out = BoundsOf(UIToScreen(rt), rt->rect());
        return true;
    }
    Affine2 m = WorldToScreen(go);
    if (auto* box = go->GetComponent<BoxCollider2D>()) {
        out = BoundsOf(m, {box->offset.x - box->size.x / 2, box->offset.y - box->size.y / 2, box->size.x, box->size.y});
        return true;
    }
    if (auto* circle = go->GetComponent<CircleCollider2D>()) {
        float r = circle->radius;
        out = BoundsOf(m, {circle->offset.x - r, circle->offset.y - r, 2 * r, 2 * r});
        return true;
    }
    if (auto* poly = go->GetComponent<PolygonCollider2D>(); poly && !poly->points.empty()) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& p : poly->points) {
            x0 = std::min(x0, p.x + poly->offset.x), x1 = std::max(x1, p.x + poly->offset.x);
            y0 = std::min(y0, p.y + poly->offset.y), y1 = std::max(y1, p.y + poly->offset.y);
        }
        out = BoundsOf(m, {x0, y0, x1 - x0, y1 - y0});
        return true;
    }
    if (auto* rt = dynamic_cast<const RectTransform*>(go->transform())) {
        out = BoundsOf(m, rt->rect());
        return true;
    }
    if (auto* sr = go->GetComponent<SpriteRenderer>()) {
        Vec2 s = sr->DrawSize();
        // The pivot is a fraction of the size; without a sprite the middle is used.
        Vec2 pv = sr->sprite ? sr->sprite->pivot : Vec2{0.5f, 0.5f};
        out = BoundsOf(m, {-pv.x * s.x, -pv.y * s.y, s.x, s.y});
        return true;
    }
    return false;
}

DrawList RenderSystem::BuildDrawList() const {
    DrawList list;
    list.screen = screen_;
    list.viewport = {0, 0, screen_.x, screen_.y};
    Engine& e = Engine::Get();
    // Without a camera the world list stays empty and the canvases are still drawn.
    if (Camera* cam = Camera::main()) {
        // One camera lookup per frame, not one per object.
        const Affine2 camM = CameraMatrix(cam, screen_);
        list.hasCamera = true;
        list.clearColor = cam->backgroundColor;
        list.viewport = cam->PixelRect(screen_);
        struct W {
            int order;
            size_t index;
            DrawItem item;
        };
        std::vector<W> items;
        size_t n = 0;
        e.ForEachObject([&](GameObject* g) {
            ++n;
            // Objects under a canvas are left to the UI pass below, so nothing is listed twice.
            if (!g->activeInHierarchy() || CanvasOf(g) || g->IsDestroyPending()) return;
            for (auto& c : g->components()) {
                if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()); sr && sr->enabled() && sr->sprite) {
                    DrawItem it;
                    it.kind = DrawItem::Kind::Sprite;
                    it.sprite = sr->sprite;
                    it.color = sr->color;
                    Vec2 s = sr->DrawSize();
                    // Places the pivot at the local origin: pivot (0.5, 0.25) and size 100 x 200
                    // give a rectangle starting at (-50, -50).
                    it.local = {-sr->sprite->pivot.x * s.x, -sr->sprite->pivot.y * s.y, s.x, s.y};
                    it.toScreen = camM * g->transform()->WorldMatrix();
                    if (it.color.a > 0) items.push_back({sr->sortingOrder, n, std::move(it)});
                } else if (auto* tx = dynamic_cast<Text*>(c.get()); tx && tx->enabled() && !tx->text.empty()) {
                    DrawItem it;
                    it.kind = DrawItem::Kind::Text;
                    it.text = tx->text;
                    it.font = tx->font;
                    it.bold = tx->bold;
                    it.color = tx->color;
                    it.align = tx->alignment;
                    it.lineSpacing = tx->lineSpacing;
                    if (auto* rt = dynamic_cast<RectTransform*>(g->transform()))
                        it.local = rt->rect();
                    else
                        it.local = {-tx->boxSize.x / 2, -tx->boxSize.y / 2, tx->boxSize.x, tx->boxSize.y};
                    it.toScreen = camM * g->transform()->WorldMatrix();
                    // The font size follows the full transform: size 40 at an overall scale of 0.5
                    // becomes 20 pixels.
                    it.fontPixels = tx->fontSize * AffineScale(it.toScreen);
                    if (it.color.a > 0) items.push_back({tx->sortingOrder, n, std::move(it)});
                }
            }
        });
        // Equal orders fall back to scene order. Items of one object share an index, and the
        // stable sort keeps them in component order.
        std::stable_sort(items.begin(), items.end(), [](const W& a, const W& b) {
            return a.order != b.order ? a.order < b.order : a.index < b.index;
        });
        for (auto& w : items) list.world.push_back(std::move(w.item));
    }
    for (auto& ce : RootCanvases()) {
        std::vector<UIElement> elems;
        CollectUI(ce.canvas->gameObject(), 1.0f, elems);
        for (auto& el : elems) {
            auto* rt = el.graphic->rectTransform();
            if (!rt) continue;
            DrawItem it;
            // UIToScreen lays the root canvas out first; the rectangle depends on that layout.
            it.toScreen = UIToScreen(rt);
            it.local = rt->rect();
            it.color = el.graphic->color;
            it.color.a *= el.alpha;
            if (it.color.a <= 0) continue;
            if (auto* img = dynamic_cast<Image*>(el.graphic)) {
                it.kind = img->sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Fill;
                it.sprite = img->sprite;
                it.preserveAspect = img->preserveAspect;
            } else if (auto* tx = dynamic_cast<Text*>(el.graphic)) {
                if (tx->text.empty()) continue;
                it.kind = DrawItem::Kind::Text;
                it.text = tx->text;
                it.font = tx->font;
                it.bold = tx->bold;
                it.align = tx->alignment;
                it.lineSpacing = tx->lineSpacing;
                it.fontPixels = tx->fontSize * AffineScale(it.toScreen);
            } else {
                // Other kinds of Graphic draw nothing, yet Raycast can still hit them.
                continue;
            }
            list.ui.push_back(std::move(it));
        }
    }
    return list;
}

void RenderSystem::Render() {
    lastRenderCpu_ = 0;
    if (!backend_) return;
    double start = ThreadCpuSeconds();
    // The flag is cleared before drawing, so a destroy noted meanwhile counts for the next render.
    // Without a backend the return above leaves it set.
    bool release = drawableGone_;
    drawableGone_ = false;
    last_ = BuildDrawList();
    backend_->Draw(last_);
    // Comes after Draw, when last_ no longer holds the previous frame's items.
    if (release) backend_->ReleaseUnused();
    lastRenderCpu_ = ThreadCpuSeconds() - start;
}

// Builds and draws a fresh list, so the picture shows the scene as it is now and not the last
// rendered frame. The window's backend is preferred; otherwise the factory makes one for this
// call.
bool RenderSystem::Screenshot(const std::string& file) {
    if (backend_) {
        last_ = BuildDrawList();
        backend_->Draw(last_);
        return backend_->SavePng(file);
    }
    if (!offscreenFactory_) {
        Log::Error("Screenshot: no renderer available to draw " + file);
        return false;
    }
    auto off = offscreenFactory_();
    if (!off) return false;
    last_ = BuildDrawList();
    off->Draw(last_);
    return off->SavePng(file);
}

// Takes a screen pixel with the origin at the top left and returns the topmost object hit, or
// null. Alpha plays no part, so a fully transparent element can still be hit.
GameObject* RenderSystem::Raycast(Vec2 p) const {
    auto canvases = RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<UIElement> elems;
        CollectUI(it->canvas->gameObject(), 1.0f, elems);
        for (auto e = elems.rbegin(); e != elems.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget) continue;
            auto* rt = g->rectTransform();
            if (!rt) continue;
            // The point is brought into the element's own space, so rotated and scaled elements
            // are tested exactly and not by their bounds.
            Vec2 local = UIToScreen(rt).Inverse().Apply(p);
            if (!rt->rect().Contains(local)) continue;
            // A blocked element is passed over and the search goes on to whatever lies beneath it.
            if (Blocked(g->gameObject())) continue;
            return g->gameObject();
        }
    }
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Rect vp = cam->PixelRect(screen_);
    if (!vp.Contains(p)) return nullptr;
    Vec2 world = cam->ScreenToWorld(p, screen_);
    GameObject* best = nullptr;
    int bestOrder = 0;
    Engine::Get().ForEachObject([&](GameObject* g) {
        if (!g->activeInHierarchy() || CanvasOf(g)) return;
        for (auto& c : g->components()) {
            auto* col = dynamic_cast<Collider2D*>(c.get());
            if (!col || !col->enabled() || !col->OverlapPoint(world)) continue;
            int order = 0;
            // A collider without a sprite on its object counts as order 0.
            if (auto* sr = g->GetComponent<SpriteRenderer>()) order = sr->sortingOrder;
            // On a tie the later object wins, matching the draw order: with orders 2, 5, 5 the
            // third is returned.
            if (!best || order >= bestOrder) {
                best = g;
                bestOrder = order;
            }
        }
    });
    return best;
}

}  // namespace eng
