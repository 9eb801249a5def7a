#pragma once
// A worker thread of the simulated network: its callbacks and ad events are delivered on such
// threads, each in the order they were handed to it. Owned by the network, joined when it goes;
// events still queued then are dropped (the game is shutting down).
//
// For chaos runs a worker may hold each event back for a random stretch of real time before it
// runs it (SetMaxDelay; 0, the default, runs them as soon as it can). The stretches come from a
// generator of the worker's own, seeded at construction, and keep the order of its events.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace eng {

class AdEventThread {
public:
    explicit AdEventThread(uint32_t seed = 1);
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
    // The longest an event is held back before it runs, in seconds of real time (any thread).
    void SetMaxDelay(double seconds) { maxDelay_ = seconds > 0 ? seconds : 0; }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    uint64_t handedOver_ = 0;
    uint64_t delivered_ = 0;
    bool stop_ = false;
    std::atomic<double> maxDelay_{0};
    std::mt19937 rng_;    // the worker's own: only Run draws from it
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace eng
