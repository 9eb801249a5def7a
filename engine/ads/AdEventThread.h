#pragma once
// The desktop's ad event executor: a worker thread of the simulated network that runs its
// callbacks and ad events as they are handed over, each in the order handed over. Owned by the
// network, joined when it goes; events still queued then are dropped (the game is shutting down).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/ads/AdEventExecutor.h"

namespace eng {

class AdEventThread : public AdEventExecutor {
public:
    AdEventThread();
    ~AdEventThread() override;
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // Called from the worker itself (an event handing over another), runs the event at once.
    void Deliver(std::function<void()> event, bool wait) override;
    // From the worker itself there is nothing to wait for: true at once.
    bool WaitUntilDelivered(std::chrono::milliseconds timeout) override;
    uint64_t handedOverCount() override;
    uint64_t deliveredCount() override;

    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    uint64_t handedOver_ = 0;
    uint64_t delivered_ = 0;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace eng
