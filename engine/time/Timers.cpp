#include "engine/time/Timers.h"

#include <vector>

#include "engine/core/Object.h"

namespace eng {

namespace {
// Game time is a sum of steps; a timer due "at 0.5 s" must fire on the frame that reaches 0.5 s
// even if the sum lands a hair below it.
constexpr double kEpsilon = 1e-7;
}  // namespace

TimerId Timers::After(double seconds, std::function<void()> fn, int ownerId) {
    TimerId id = next_++;
    double due = now_ + (seconds > 0 ? seconds : 0.0);
    timers_.emplace(std::make_pair(due, id), Timer{std::move(fn), ownerId});
    dueOf_.emplace(id, due);
    return id;
}

TimerId Timers::NextFrame(std::function<void()> fn, int ownerId) { return After(0.0, std::move(fn), ownerId); }

void Timers::Cancel(TimerId id) {
    auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return;
    timers_.erase({it->second, id});
    dueOf_.erase(it);
}

bool Timers::IsPending(TimerId id) const { return dueOf_.count(id) != 0; }

void Timers::Update(double now) {
    now_ = now;
    TimerId limit = next_;  // timers made during this phase wait for the next one
    while (!timers_.empty()) {
        auto it = timers_.begin();
        // Find the first due timer created before the phase.
        while (it != timers_.end() && it->first.second >= limit && it->first.first <= now + kEpsilon) ++it;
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
