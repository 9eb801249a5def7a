#include "engine/ads/AdMainLoopExecutor.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/rx/MainThreadQueue.h"

namespace eng {

AdMainLoopExecutor::AdMainLoopExecutor(MainThreadQueue& ticks) : ticks_(ticks) {}

AdMainLoopExecutor::~AdMainLoopExecutor() {
    state_->events.clear();
}

void AdMainLoopExecutor::Deliver(std::function<void()> event, bool /*wait*/) {
    if (!event) return;
    state_->events.push_back(std::move(event));
    ++state_->handedOver;
    // One tick per event, each running the oldest, so the order holds whatever else the queue
    // runs in between.
    ticks_.Post([weak = std::weak_ptr<State>(state_)] {
        std::shared_ptr<State> s = weak.lock();
        if (!s || s->events.empty()) return;
        std::function<void()> next = std::move(s->events.front());
        s->events.pop_front();
        try {
            next();
        } catch (const std::exception& e) {
            Log::Error(std::string("ads: an ad event handler threw: ") + e.what());
        } catch (...) {
            Log::Error("ads: an ad event handler threw");
        }
        next = nullptr;  // what the event held (ads, handlers) goes before it counts as run
        ++s->delivered;
    });
}

bool AdMainLoopExecutor::WaitUntilDelivered(std::chrono::milliseconds) {
    return state_->delivered == state_->handedOver;
}

AdEventExecutorFactory AdMainLoopExecutor::Factory(MainThreadQueue& ticks) {
    return [&ticks] { return std::make_unique<AdMainLoopExecutor>(ticks); };
}

}  // namespace eng
