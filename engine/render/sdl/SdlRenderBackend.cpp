/*
 * Turns a draw list into SDL calls, one item at a time and in list order, so later items cover
 * earlier ones. Draw sets up the target, scale and clip, then DrawOne hands each item to the
 * sprite, fill or text path, which places it as a ScreenQuad, skips it if it cannot show, and
 * takes its texture from a cache. The caches hold textures of renderer_, so they are dropped
 * before that renderer and rebuilt with its successor. Their EndFrame calls close a drawn frame
 * and let them age out what went unused. When a record sink is set, each drawing path also logs
 * what it drew.
 */
#include "engine/render/sdl/SdlRenderBackend.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
// At 4 bytes a pixel, a square surface of this side already takes 1 GiB.
constexpr int kMaxOffscreenSide = 16384;

// Rounds to nearest after clamping, so 0.5 gives 128 and an alpha of 0.999 gives 255. The opacity
// tests below compare this byte, not the float, so such an alpha counts as fully opaque.
Uint8 To8(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// SDL's result for rectangles that do not meet is replaced by a plain empty one, so callers need
// only test w and h.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

// Rounds the edges rather than the size, so rectangles that share an edge still share it in whole
// pixels. With x = 10.4 and w = 20.3 the edges are 10 and 31, giving a width of 21, and a
// neighbour starting at 30.7 also starts at 31.
SDL_Rect RoundRect(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether any of the quad may show inside `clip` (conservative for rotated quads).
bool MayShow(const ScreenQuad& q, const SDL_Rect& clip) {
    float x0 = q.x, y0 = q.y, x1 = q.x + q.w, y1 = q.y + q.h;
    // A turned quad is tested by the square around its bounding circle, which can let through a
    // quad that misses the clip but does not drop one that touches it.
    if (q.rotated()) {
        Vec2 c = q.Center();
        float r = q.Radius();
        x0 = c.x - r, x1 = c.x + r, y0 = c.y - r, y1 = c.y + r;
    }
    return x1 > clip.x && x0 < clip.x + clip.w && y1 > clip.y && y0 < clip.y + clip.h;
}

SDL_RendererFlip Flip(const ScreenQuad& q) {
    return static_cast<SDL_RendererFlip>((q.flipH ? SDL_FLIP_HORIZONTAL : 0) |
                                         (q.flipV ? SDL_FLIP_VERTICAL : 0));
}

void Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, To8(c.r), To8(c.g), To8(c.b));
    SDL_SetTextureAlphaMod(t, To8(c.a));
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    ResetCaches();
}

// The renderer and caches stay null until the first Draw gives a size. Plain new is used because
// make_unique cannot reach the private constructor.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen() {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->offscreen_ = true;
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures belong to the renderer: they go first.
    turns_.reset();
    textures_.reset();
    texts_.reset();
    // A window's renderer belongs to the window and is left alone. The off-screen one draws into
    // surface_, so it is destroyed before the surface is freed.
    if (offscreen_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
}

void SdlRenderBackend::ResetCaches() {
    // Adds the old cache's count before it is destroyed, so pictureLoads does not fall back when
    // caches are replaced.
    if (textures_) loadsBefore_ += textures_->loads();
    turns_.reset();
    textures_.reset();
    texts_.reset();
    if (!renderer_) return;
    textures_ = std::make_unique<SdlTextureCache>(renderer_);
    texts_ = std::make_unique<SdlTextCache>(renderer_);
    // turns_ stays null unless the renderer is a software one that can draw into textures;
    // DrawSprite then uses SDL's own rotated copy.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE))
        turns_ = std::make_unique<SdlTurnCache>(renderer_);
}

// Keeps the surface, renderer and caches while the frame size stays the same; another size
// rebuilds them and loads the pictures again. On failure renderer_ and surface_ are both null, so
// Draw skips the frame and the next call tries afresh.
bool SdlRenderBackend::PrepareOffscreen(int w, int h) {
    if (surface_ && surface_->w == w && surface_->h == h) return true;
    // Counted here because ResetCaches, called further down, finds textures_ already null and adds
    // nothing, so no load is counted twice.
    if (textures_) loadsBefore_ += textures_->loads();
    turns_.reset();
    textures_.reset();
    texts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    if (w < 1 || h < 1 || w > kMaxOffscreenSide || h > kMaxOffscreenSide) {
        Log::Error("Render: cannot draw off screen at " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Render: no off-screen renderer: ") + SDL_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    ResetCaches();
    return true;
}

void SdlRenderBackend::Draw(const DrawList& list) {
    if (offscreen_ && !PrepareOffscreen(static_cast<int>(std::lround(list.screen.x)),
                                        static_cast<int>(std::lround(list.screen.y))))
        return;
    if (!renderer_) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW <= 0 || outH <= 0 || list.screen.x <= 0 || list.screen.y <= 0) return;  // minimised to nothing
    if (record_) record_->clear();
    // A frame laid out for another size (the window was resized meanwhile) is scaled to fit.
    float sx = outW / list.screen.x, sy = outH / list.screen.y;
    // A 1280x720 frame on a 1920x1080 output gives a scale of 1.5 both ways. Item coordinates stay
    // in the frame's own units and SDL multiplies them.
    bool scaled = std::fabs(sx - 1) > 1e-4f || std::fabs(sy - 1) > 1e-4f;
    // Scale and clip persist in the renderer between frames, so they are reset before clearing.
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Must come before the clip is set below, because SDL converts a clip rectangle with the scale
    // in force at that moment.
    if (scaled) SDL_RenderSetScale(renderer_, sx, sy);

    SDL_Rect full = RoundRect({0, 0, list.screen.x, list.screen.y});
    if (list.hasCamera) {
        SDL_Rect vp = Intersect(RoundRect(list.viewport), full);
        if (vp.w > 0 && vp.h > 0) {
            const Color& bg = list.clearColor;
            // Blending an opaque fill costs ten times a plain one in software.
            SDL_SetRenderDrawBlendMode(renderer_,
                                       To8(bg.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, To8(bg.r), To8(bg.g), To8(bg.b), To8(bg.a));
            SDL_RenderFillRect(renderer_, &vp);
            if (record_)
                Record(DrawOp::Kind::Clear, "", 0, 0, static_cast<float>(vp.x), static_cast<float>(vp.y),
                       static_cast<float>(vp.w), static_cast<float>(vp.h), 0, 0, bg, To8(bg.a) != 255);
            SDL_RenderSetClipRect(renderer_, &vp);
            clipping_ = true;
            // vp only serves to skip hidden items here; the clip set on the renderer does the
            // actual cutting. clipping_ just marks the recorded operations.
            for (auto& item : list.world) DrawOne(item, vp);
            clipping_ = false;
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }
    for (auto& item : list.ui) DrawOne(item, full);
    // SDL may still hold the calls in a queue. SavePng reads the off-screen surface directly, so
    // the drawing has to have reached it by now.
    SDL_RenderFlush(renderer_);
    if (turns_) turns_->EndFrame();
    // No null check is needed: ResetCaches creates both caches whenever there is a renderer, and
    // Draw has returned already without one.
    textures_->EndFrame();
    texts_->EndFrame();
    drawn_ = true;
}

void SdlRenderBackend::DrawOne(const DrawItem& item, const SDL_Rect& clip) {
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            DrawSprite(item, clip);
            break;
        case DrawItem::Kind::Fill:
            DrawFill(item, clip);
            break;
        case DrawItem::Kind::Text:
            DrawText(item, clip);
            break;
    }
}

void SdlRenderBackend::DrawSprite(const DrawItem& item, const SDL_Rect& clip) {
    if (!item.sprite) return;
    const Sprite& sprite = *item.sprite;
    Rect local = item.preserveAspect ? FitAspect(item.local, sprite.width, sprite.height) : item.local;
    ScreenQuad q = ScreenQuad::Place(item.toScreen, local);
    // Below half a pixel the size would round to 0, so there is nothing to ask the cache for.
    if (q.w < 0.5f || q.h < 0.5f || !MayShow(q, clip)) return;
    // The returned picture may differ in size from the one requested, as the cache can lend the
    // nearest raster while a size is changing. The destination therefore comes from q, and pic.w
    // and pic.h only decide whether it can be snapped.
    SdlTextureCache::Drawn pic =
        textures_->Get(sprite, static_cast<int>(std::lround(q.w)), static_cast<int>(std::lround(q.h)));
    if (!pic.texture) return;
    Tint(pic.texture, item.color);
    // Blending is skipped only if both the picture and the tint are opaque. The mode and tint are
    // set on every draw because sprites sharing the texture may have left others on it.
    bool blend = !(pic.opaque && To8(item.color.a) == 255);
    SDL_SetTextureBlendMode(pic.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // With q.w = 100.4 and a picture 101 wide, the difference is under 1, so the destination
    // becomes 101 and no stretching happens in that direction.
    if (!q.rotated() && !q.flipH && !q.flipV) {
        // Whole pixels at the picture's own size take the plain copy, not the stretching one.
        SDL_Rect dst{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)),
                     std::fabs(q.w - pic.w) < 1 ? pic.w : static_cast<int>(std::lround(q.w)),
                     std::fabs(q.h - pic.h) < 1 ? pic.h : static_cast<int>(std::lround(q.h))};
        SDL_RenderCopy(renderer_, pic.texture, nullptr, &dst);
        if (record_)
            Record(DrawOp::Kind::Sprite, sprite.file.string(), pic.w, pic.h, static_cast<float>(dst.x),
                   static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h), 0, 0,
                   item.color, blend);
        return;
    }
    SDL_FRect dst{q.x, q.y, q.w, q.h};
    if (record_)
        Record(DrawOp::Kind::Sprite, sprite.file.string(), pic.w, pic.h, dst.x, dst.y, dst.w, dst.h, q.angle,
               Flip(q), item.color, blend);
    // Sprites that are mirrored but not turned come this way too, with an angle of 0.
    if (turns_)
        turns_->Draw(pic.texture, dst, q.angle, Flip(q));
    else
        SDL_RenderCopyExF(renderer_, pic.texture, nullptr, &dst, q.angle, nullptr, Flip(q));
}

void SdlRenderBackend::DrawFill(const DrawItem& item, const SDL_Rect& clip) {
    ScreenQuad q = ScreenQuad::Place(item.toScreen, item.local);
    if (q.w <= 0 || q.h <= 0 || !MayShow(q, clip)) return;
    const Color& c = item.color;
    if (!q.rotated()) {
        SDL_FRect r{q.x, q.y, q.w, q.h};
        SDL_SetRenderDrawBlendMode(renderer_, To8(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
        SDL_RenderFillRectF(renderer_, &r);
        if (record_) Record(DrawOp::Kind::Fill, "", 0, 0, r.x, r.y, r.w, r.h, 0, 0, c, To8(c.a) != 255);
        return;
    }
    // Rotated (or skewed) fills go through the exact corners.
    const Rect& l = item.local;
    // The corners run around the rectangle, so the triangles 0-1-2 and 0-2-3 meet along the
    // diagonal 0-2 and cover it once. Unlike the quad, they keep a skew exact.
    Vec2 corners[4] = {item.toScreen.Apply({l.x, l.y}), item.toScreen.Apply({l.x + l.w, l.y}),
                       item.toScreen.Apply({l.x + l.w, l.y + l.h}), item.toScreen.Apply({l.x, l.y + l.h})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {{corners[i].x, corners[i].y}, {To8(c.r), To8(c.g), To8(c.b), To8(c.a)}, {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    if (record_) Record(DrawOp::Kind::Fill, "", 0, 0, q.x, q.y, q.w, q.h, q.angle, 0, c, true);
}

void SdlRenderBackend::DrawText(const DrawItem& item, const SDL_Rect& clip) {
    FontRef font = item.font;
    if (!font && Engine::Current()) font = Engine::Get().assets().DefaultFont(item.bold);
    // Logged at most once per backend, whichever weight was missing, as this would otherwise
    // repeat for each text in each frame.
    if (!font) {
        if (!fontWarned_)
            Log::Error(std::string("Render: no default font (") + Assets::DefaultFontPath(item.bold) +
                       " in the content folder); texts without a font are not drawn");
        fontWarned_ = true;
        return;
    }
    ScreenQuad box = ScreenQuad::Place(item.toScreen, item.local);
    if (box.w < 1 || box.h <= 0) return;
    int pixels = static_cast<int>(std::lround(item.fontPixels));
    SdlTextCache::Rendered r = texts_->Get(item.text, *font, pixels, static_cast<int>(std::lround(box.w)),
                                           item.align, item.lineSpacing);
    if (!r.texture) return;
    int column = SdlTextCache::Column(item.align), row = SdlTextCache::Row(item.align);
    // Places the block inside the box: 80 pixels of text in a box of 200 start at 0, 60 or 120 for
    // left, centre and right.
    float x0 = column == 0 ? 0 : column == 1 ? (box.w - r.w) * 0.5f : box.w - r.w;
    float y0 = row == 0 ? 0 : row == 1 ? (box.h - r.h) * 0.5f : box.h - r.h;
    // A flip mirrors the whole box, so the block changes sides as well: an offset of 0 becomes 200
    // - 0 - 80 = 120. SDL mirrors the glyphs themselves.
    if (box.flipH) x0 = box.w - x0 - r.w;
    if (box.flipV) y0 = box.h - y0 - r.h;
    SDL_FRect dst{box.x + x0, box.y + y0, static_cast<float>(r.w), static_cast<float>(r.h)};
    ScreenQuad shown{dst.x, dst.y, dst.w, dst.h, box.angle, box.flipH, box.flipV};
    // Tests the text block rather than the box, since the two can differ in size. Turned text
    // skips the test: it revolves about the box's centre, while MayShow assumes the quad's own.
    if (!box.rotated() && !MayShow(shown, clip)) return;
    Tint(r.texture, item.color);
    if (!box.rotated() && !box.flipH && !box.flipV) {
        // Whole pixels keep glyph edges crisp.
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
        if (record_)
            Record(DrawOp::Kind::Text, item.text, r.w, r.h, dst.x, dst.y, dst.w, dst.h, 0, 0, item.color,
                   true);
        return;
    }
    if (record_)
        Record(DrawOp::Kind::Text, item.text, r.w, r.h, dst.x, dst.y, dst.w, dst.h, box.angle, Flip(box),
               item.color, true);
    // SDL measures the pivot from the destination's top left corner, so the box's centre is
    // shifted by the block's offset. With a box of 200 and x0 = 120 it is -20, left of the block.
    SDL_FPoint pivot{box.w * 0.5f - x0, box.h * 0.5f - y0};
    SDL_RenderCopyExF(renderer_, r.texture, nullptr, &dst, box.angle, &pivot, Flip(box));
}

bool SdlRenderBackend::SavePng(const std::string& file) {
    if (!drawn_ || !renderer_) {
        Log::Error("Screenshot: nothing has been drawn yet, " + file + " not written");
        return false;
    }
    // The error code is not examined; if the folder could not be made, writing the PNG fails and
    // is logged there.
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* shot = nullptr;
    if (offscreen_) {
        // Works on a copy, so forcing the alpha below leaves the drawn surface untouched.
        shot = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // SDL does not preserve the back buffer across a present, so a window's screenshot has to
        // be taken after Draw and before the frame is presented.
        if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            shot = nullptr;
        }
    }
    if (!shot) {
        Log::Error("Screenshot: cannot read the frame back for " + file + ": " + SDL_GetError());
        return false;
    }
    // A screenshot is opaque whatever alpha the target's pixel format leaves behind.
    for (int y = 0; y < shot->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row is found by bytes
        // before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
        for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) Log::Error("Screenshot: cannot write " + file + ": " + IMG_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

// Callers check record_ first, as it is dereferenced here. Positions are in the frame's units,
// before any output scale, and colours are stored as the same bytes SDL was given.
void SdlRenderBackend::Record(DrawOp::Kind kind, const std::string& what, int texW, int texH, float x,
                              float y, float w, float h, float angle, int flip, const Color& c, bool blend) {
    DrawOp op;
    op.kind = kind;
    op.file = what;
    op.texW = texW;
    op.texH = texH;
    op.x = x, op.y = y, op.w = w, op.h = h;
    op.angle = angle;
    op.flip = flip;
    op.r = To8(c.r), op.g = To8(c.g), op.b = To8(c.b), op.a = To8(c.a);
    op.blend = blend;
    op.clipped = clipping_;
    record_->push_back(std::move(op));
}

int64_t SdlRenderBackend::pictureLoads() const {
    return loadsBefore_ + (textures_ ? textures_->loads() : 0);
}

// An off-screen backend has no caches before its first successful frame, hence the checks.
void SdlRenderBackend::ReleaseUnused() {
    if (textures_) textures_->ReleaseUnused();
    if (texts_) texts_->ReleaseUnused();
}

}  // namespace eng
