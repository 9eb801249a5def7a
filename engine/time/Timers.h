#pragma once
// One-shot timers in game time, optionally tied to an owner object (cancelled, never fired, once
// the owner is destroyed), and next-frame calls. Timers run in the frame's timer phase, in order of
// due time and then creation. A timer created while the phase runs fires at the earliest in the
// next frame's phase, so a zero-second timer always waits one frame boundary. Callbacks may
// create, cancel or destroy anything.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace eng {

using TimerId = uint64_t;

class Timers {
public:
    // Runs `fn` once `seconds` of game time from now. ownerId 0: not tied to any object.
    TimerId After(double seconds, std::function<void()> fn, int ownerId = 0);
    // Runs `fn` in the next frame's timer phase.
    TimerId NextFrame(std::function<void()> fn, int ownerId = 0);
    void Cancel(TimerId id);
    bool IsPending(TimerId id) const;
    size_t PendingCount() const { return timers_.size(); }

    // The timer phase: fire everything due at `now` that was created before the phase began.
    void Update(double now);
    void SetNow(double now) { now_ = now; }
    double Now() const { return now_; }
    void Clear();

private:
    struct Timer {
        std::function<void()> fn;
        int ownerId = 0;
    };
    // Keyed by (due time, sequence number): due order, then creation order.
    std::map<std::pair<double, TimerId>, Timer> timers_;
    std::map<TimerId, double> dueOf_;
    TimerId next_ = 1;
    double now_ = 0.0;
};

}  // namespace eng
