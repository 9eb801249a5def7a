#pragma once
// One-shot game-time signals on the main loop, on the engine's timers. Each returns a disposable
// that cancels the signal if it has not fired yet (disposing after it fired does nothing); bind it
// to a component with eng::AddTo to end it with the component.
//
// Safe to call from any thread: off the main thread the signal goes through the engine's
// MainThreadQueue, so the callback still runs on the main loop: a NextFrame in the next frame's
// queue drain (the input phase), a Timer counted from that drain. Such a disposable may be
// disposed from any thread (one disposer at a time); the callback then never runs.
#include <functional>

#include "engine/rx/Disposable.h"

namespace eng {

class Rx {
public:
    // Fires once, in the timer phase of the first frame at least `seconds` of game time from now
    // (never in the frame it was made in).
    static DisposablePtr Timer(double seconds, std::function<void()> fn);
    // Fires once in the next frame's timer phase.
    static DisposablePtr NextFrame(std::function<void()> fn);
};

}  // namespace eng
