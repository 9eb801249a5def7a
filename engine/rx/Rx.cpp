#include "engine/rx/Rx.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace eng {

namespace {

// Shared by the timer's callback and the disposable: whichever comes first wins.
struct Signal {
    std::atomic<bool> cancelled{false};
    std::function<void()> fn;
};

DisposablePtr Schedule(double seconds, std::function<void()> fn) {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Rx: no engine is running");
    auto signal = std::make_shared<Signal>();
    signal->fn = std::move(fn);
    auto fire = [signal] {
        if (signal->cancelled.exchange(true)) return;
        auto f = std::move(signal->fn);
        signal->fn = nullptr;
        if (f) f();
    };
    const uint64_t generation = engine->generation();
    if (engine->IsMainThread()) {
        TimerId id = engine->timers().After(seconds, fire);
        return std::make_shared<Disposable>([signal, id, generation] {
            if (signal->cancelled.exchange(true)) return;
            // The timer belongs to the engine that made it; after a relaunch it is gone anyway.
            Engine* e = Engine::Current();
            if (e && e->generation() == generation && e->IsMainThread()) e->timers().Cancel(id);
        });
    }
    engine->mainThread().Post([signal, seconds, fire, generation] {
        Engine* e = Engine::Current();
        if (!e || e->generation() != generation || signal->cancelled) return;
        if (seconds > 0)
            e->timers().After(seconds, fire);
        else
            fire();  // already the next frame, on the main loop
    });
    // From another thread only the flag can be touched; the timer then fires as a no-op.
    return std::make_shared<Disposable>([signal] { signal->cancelled = true; });
}

}  // namespace

DisposablePtr Rx::Timer(double seconds, std::function<void()> fn) {
    return Schedule(seconds, std::move(fn));
}

DisposablePtr Rx::NextFrame(std::function<void()> fn) {
    return Schedule(0.0, std::move(fn));
}

}  // namespace eng
