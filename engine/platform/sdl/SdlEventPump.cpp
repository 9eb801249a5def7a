/*
 * Drains SDL's queue and passes on what the game needs through the handlers in h_, any of which
 * may be unset. Window and app events update minimized_ and focused_, which UpdatePause boils down
 * to one pause state. SetGeometry has to supply the real sizes before pointer positions mean
 * anything; until then both sizes are 1 by 1.
 */
#include "engine/platform/sdl/SdlEventPump.h"

namespace eng {

void SdlEventPump::SetGeometry(Vec2 windowPoints, Vec2 pixels) {
    // A zero or negative size leaves the last good one in place, so ToPixels never divides by
    // zero.
    if (windowPoints.x > 0 && windowPoints.y > 0) points_ = windowPoints;
    if (pixels.x > 0 && pixels.y > 0) pixels_ = pixels;
}

Vec2 SdlEventPump::ToPixels(float x, float y) const {
    // With a 540 x 960 window drawn at 1080 x 1920 pixels, the point (270, 480) becomes (540,
    // 960).
    return {x * pixels_.x / points_.x, y * pixels_.y / points_.y};
}

Key SdlEventPump::KeyFor(SDL_Scancode code) {
    // Scancodes name the physical key position, so Key::Q is the same key on every keyboard
    // layout.
    switch (code) {
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

void SdlEventPump::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlEventPump::UpdatePause() {
    bool paused = minimized_ || !focused_;
    // While a script drives the game, notifiedPause_ is left alone but minimized_ and focused_
    // keep changing, so the first window or app event after interactive_ turns true again reports
    // a state that differs.
    if (paused == notifiedPause_ || !interactive_) return;
    notifiedPause_ = paused;
    if (h_.pause) h_.pause(paused);
}

void SdlEventPump::Pointer(PointerPhase phase, Vec2 at, int finger) {
    if (interactive_ && h_.pointer) h_.pointer({phase, at, finger});
}

void SdlEventPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (h_.quit) h_.quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (h_.resized) h_.resized();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL also sends SDL_QUIT when the last window is closed, so the quit handler
                    // can run twice for one close.
                    if (h_.quit) h_.quit();
                    break;
                default:
                    break;
            }
            UpdatePause();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized_ = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized_ = false;
            UpdatePause();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; their mouse echoes are not a second pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
            break;
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            int slot = 1;  // the lowest number no finger down holds
            // Tries 1, 2, 3 and so on until no held finger has the number. With 1 and 2 down and 1
            // lifted, the next finger gets 1 again while 2 keeps its number.
            for (bool taken = true; taken;) {
                taken = false;
                for (auto& [id, s] : fingers_) taken = taken || s == slot;
                if (taken) ++slot;
            }
            fingers_[e.tfinger.fingerId] = slot;
            // SDL gives finger positions as fractions of the window, so they scale by the pixel
            // size alone, without points_.
            Pointer(PointerPhase::Down, {e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y}, slot);
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || it == fingers_.end()) break;
            int slot = it->second;
            fingers_.erase(it);
            Pointer(PointerPhase::Up, {e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y}, slot);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL's automatic repeats are dropped, so holding F11 does not flip full screen back
            // and forth.
            if (!interactive_ || e.key.repeat) break;
            Key k = KeyFor(e.key.keysym.scancode);
            bool down = e.type == SDL_KEYDOWN;
            if (h_.key) h_.key(k, down);
            if (k == Key::F11 && down && h_.toggleFullscreen) h_.toggleFullscreen();
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (h_.deviceReset) h_.deviceReset();
            break;
        default:
            break;
    }
}

}  // namespace eng
