#pragma once
// The ad event executor of a build without threads (the web page): the simulated network's
// callbacks and ad events run on the main loop's ticks instead of a worker's. Each event handed
// over runs once, at the start of the next frame (posted to the engine's MainThreadQueue), in
// the order handed over; an event handed over by another runs a frame later. Never on the
// caller's stack.
//
// The one thread cannot wait for a later tick: `wait` is not honoured (an event always comes at
// the next frame, as a real SDK's answer does; `ads.waitForEvents` has no effect), and
// WaitUntilDelivered only tells whether everything handed over has run. Events still queued when
// the executor goes are dropped (the engine is going).
//
// Main thread only, like everything in a build without threads.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/ads/AdEventExecutor.h"

namespace eng {

class MainThreadQueue;

class AdMainLoopExecutor : public AdEventExecutor {
public:
    // `ticks` must outlive every frame that drains it while the executor lives (the engine's own
    // queue outlives the network that owns the executor).
    explicit AdMainLoopExecutor(MainThreadQueue& ticks);
    ~AdMainLoopExecutor() override;
    AdMainLoopExecutor(const AdMainLoopExecutor&) = delete;
    AdMainLoopExecutor& operator=(const AdMainLoopExecutor&) = delete;

    void Deliver(std::function<void()> event, bool wait) override;
    bool WaitUntilDelivered(std::chrono::milliseconds timeout) override;
    uint64_t handedOverCount() override { return state_->handedOver; }
    uint64_t deliveredCount() override { return state_->delivered; }

    // A factory for SimulatedAdNetwork whose lanes run on `ticks`.
    static AdEventExecutorFactory Factory(MainThreadQueue& ticks);

private:
    // Shared with the posted ticks, which find it gone once the executor is.
    struct State {
        std::deque<std::function<void()>> events;
        uint64_t handedOver = 0;
        uint64_t delivered = 0;
    };
    MainThreadQueue& ticks_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng
