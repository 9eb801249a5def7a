#include "engine/time/Timers.h"

#include <cmath>

#include "engine/core/Object.h"

namespace eng {

namespace {
// A timer due "at 8.3 s" must fire on the frame that reaches 8.3 s even though game time is a sum
// of steps and delays often come from floats (8.3f is 8.3000002): a tenth of a millisecond is far
// below any frame and above the rounding of a float delay of up to a thousand seconds.
constexpr double kEpsilon = 1e-4;
}  // namespace

TimerId Timers::After(double seconds, std::function<void()> fn, int ownerId) {
    TimerId id = next_++;
    double due = now_ + (seconds > 0 ? seconds : 0.0);  // NaN compares false: 0
    timers_.emplace(std::make_pair(due, id), Timer{std::move(fn), ownerId, frame_});
    dueOf_.emplace(id, due);
    return id;
}

TimerId Timers::NextFrame(std::function<void()> fn, int ownerId) {
    return After(0.0, std::move(fn), ownerId);
}

void Timers::Cancel(TimerId id) {
    auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return;
    timers_.erase({it->second, id});
    dueOf_.erase(it);
}

bool Timers::IsPending(TimerId id) const {
    return dueOf_.count(id) != 0;
}

void Timers::BeginFrame(double now) {
    now_ = now;
    ++frame_;
}

void Timers::Update(double now) {
    now_ = now;
    // Walks the map from the front each time: callbacks may add or cancel any timer. Timers of
    // this frame are skipped (they wait for the next phase), so the scan starts past them.
    while (true) {
        auto it = timers_.begin();
        while (it != timers_.end() && it->first.first <= now + kEpsilon && it->second.frame == frame_) ++it;
        if (it == timers_.end() || it->first.first > now + kEpsilon) break;
        Timer t = std::move(it->second);
        dueOf_.erase(it->first.second);
        timers_.erase(it);
        if (t.ownerId != 0 && !Object::IsAlive(t.ownerId)) continue;
        if (t.fn) t.fn();
    }
}

void Timers::Clear() {
    timers_.clear();
    dueOf_.clear();
}

}  // namespace eng
