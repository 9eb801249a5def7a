#pragma once
// The simulated network's worker thread: the one thread its callbacks and ad events are delivered
// on, in the order they were handed over. Owned by the network, joined when it goes; events still
// queued then are dropped (the game is shutting down).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class AdEventThread {
public:
    AdEventThread();
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // Hands `event` to the worker. With `wait`, returns only once the worker has run it (and
    // everything handed over before it); called from the worker itself, it runs the event at once.
    // An event that throws is logged as an error; the worker goes on.
    void Deliver(std::function<void()> event, bool wait);
    // Returns once everything handed over so far has run.
    void Flush();
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    // Events run so far (tests).
    uint64_t deliveredCount();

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
