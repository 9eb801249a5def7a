#pragma once
// Where the simulated network's callbacks and ad events run. An executor runs what it is handed,
// each event once and in the order handed over, never on the caller's stack unless the caller is
// one of its own events. The desktop's executor is a worker thread (AdEventThread), so the game's
// handlers meet the same delivery from another thread as with a real SDK.
//
// Delays are not the executor's business: the network holds an event back on the game's clock
// and hands it over when it is due, so when an event reaches the game never depends on how fast
// the machine runs.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class AdEventExecutor {
public:
    virtual ~AdEventExecutor() = default;

    // Hands `event` over (any thread). With `wait`, returns only once it has run, and everything
    // handed over before it. An event that throws is logged as an error; the executor goes on.
    virtual void Deliver(std::function<void()> event, bool wait) = 0;
    // Waits until everything handed over so far has run, at most `timeout` of real time: true
    // when it all ran. The waiting is for the other side's signal, never a guess of how long it
    // takes; the timeout is a safety net against a deadlock.
    virtual bool WaitUntilDelivered(std::chrono::milliseconds timeout) = 0;
    // Events handed over, and events run, so far (any thread).
    virtual uint64_t handedOverCount() = 0;
    virtual uint64_t deliveredCount() = 0;
};

// Makes the executor of one of the network's lanes (see SimulatedAdNetwork's eventThreads).
using AdEventExecutorFactory = std::function<std::unique_ptr<AdEventExecutor>()>;

}  // namespace eng
