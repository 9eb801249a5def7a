#pragma once
// One-shot timers in game time, optionally tied to an owner object (cancelled, never fired, once
// the owner is gone), and next-frame calls. Timers fire in the frame's timer phase, in order of
// due time and then creation. A timer never fires in the frame it was created in: a zero-second
// timer (and NextFrame) made anywhere in frame N fires in frame N+1's timer phase. Callbacks may
// create, cancel or destroy anything, including other timers.
//
// Main thread only: other threads go through the engine's MainThreadQueue (Rx::Timer and
// Rx::NextFrame do that for their callers).
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace eng {

using TimerId = uint64_t;

class Timers {
public:
    // Runs `fn` once `seconds` of game time from now (negative or NaN: 0). ownerId 0: not tied
    // to any object; otherwise the timer is dropped when Object::IsAlive(ownerId) is false at the
    // time it would fire.
    TimerId After(double seconds, std::function<void()> fn, int ownerId = 0);
    // Runs `fn` in the next frame's timer phase.
    TimerId NextFrame(std::function<void()> fn, int ownerId = 0);
    // Cancelling a timer that fired, was cancelled or never existed does nothing.
    void Cancel(TimerId id);
    bool IsPending(TimerId id) const;
    size_t PendingCount() const { return timers_.size(); }

    // Called by the engine at the start of every frame with the frame's game time.
    void BeginFrame(double now);
    // The timer phase: fires everything due at `now` that was created before this frame.
    void Update(double now);
    double Now() const { return now_; }
    void Clear();

private:
    struct Timer {
        std::function<void()> fn;
        int ownerId = 0;
        uint64_t frame = 0;  // the frame it was created in
    };
    // Keyed by (due time, sequence number): due order, then creation order.
    std::map<std::pair<double, TimerId>, Timer> timers_;
    std::map<TimerId, double> dueOf_;
    TimerId next_ = 1;
    double now_ = 0.0;
    uint64_t frame_ = 0;
};

}  // namespace eng
