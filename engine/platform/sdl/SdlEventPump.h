#pragma once
// Turns SDL's events into the game's: mouse and touch into pointer presses and releases in the
// render system's screen pixels (window points scaled to drawable pixels on high-DPI screens;
// the mouse is finger 0, each touch finger gets its own number from 1), the keys the game knows,
// and pause notices. A pause notice is sent once per transition: minimising also takes the
// focus, and both together are one pause; the game resumes when the window is neither minimised
// nor unfocused. While a script drives the game, pointer, keys and pause notices from the window
// are ignored (the script alone decides what happens); quitting and resizing still count.
#include <SDL2/SDL.h>

#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

class SdlEventPump {
public:
    struct Handlers {
        std::function<void(const PointerEvent&)> pointer;
        std::function<void(Key, bool down)> key;
        std::function<void(bool paused)> pause;
        std::function<void()> quit;
        std::function<void()> resized;
        std::function<void()> toggleFullscreen;
        std::function<void()> deviceReset;  // the renderer's textures were lost
    };

    explicit SdlEventPump(Handlers handlers) : h_(std::move(handlers)) {}

    void SetGeometry(Vec2 windowPoints, Vec2 pixels);
    void SetInteractive(bool interactive) { interactive_ = interactive; }

    // Handles every queued event.
    void Poll();
    void Handle(const SDL_Event& e);

    bool minimized() const { return minimized_; }
    bool paused() const { return notifiedPause_; }
    Vec2 ToPixels(float x, float y) const;
    static Key KeyFor(SDL_Scancode code);

private:
    void UpdatePause();
    void Pointer(PointerPhase phase, Vec2 at, int finger);

    Handlers h_;
    Vec2 points_{1, 1};
    Vec2 pixels_{1, 1};
    bool interactive_ = true;
    bool minimized_ = false;
    bool focused_ = true;
    bool notifiedPause_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace eng
