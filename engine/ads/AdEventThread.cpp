/*
 * Two counters tie callers to the worker: handedOver_ numbers each queued event and delivered_
 * counts those finished, both under mutex_. One worker takes events from the front, so a caller
 * holding ticket 5 may go on once delivered_ reaches 5. wake_ signals new work or a stop, done_
 * signals progress to waiting callers.
 */
#include "engine/ads/AdEventThread.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace eng {

AdEventThread::AdEventThread() : thread_([this] { Run(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    // The worker sleeps on wake_ and callers of Deliver or WaitUntilDelivered on done_; both must
    // see stop_, or join would wait forever.
    wake_.notify_all();
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AdEventThread::Deliver(std::function<void()> event, bool wait) {
    if (!event) return;
    // Queueing here with wait set would block the worker on itself. An event run this way changes
    // neither counter.
    if (IsWorkerThread()) {
        event();
        return;
    }
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.push_back(std::move(event));
        ticket = ++handedOver_;
    }
    wake_.notify_one();
    if (!wait) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return stop_ || delivered_ >= ticket; });
}

bool AdEventThread::WaitUntilDelivered(std::chrono::milliseconds timeout) {
    if (IsWorkerThread()) return true;
    std::unique_lock lock(mutex_);
    const uint64_t ticket = handedOver_;
    return done_.wait_for(lock, timeout, [&] { return stop_ || delivered_ >= ticket; });
}

uint64_t AdEventThread::handedOverCount() {
    std::lock_guard lock(mutex_);
    return handedOver_;
}

uint64_t AdEventThread::deliveredCount() {
    std::lock_guard lock(mutex_);
    return delivered_;
}

void AdEventThread::Run() {
    for (;;) {
        std::function<void()> event;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            event = std::move(queue_.front());
            queue_.pop_front();
        }
        // An exception leaving the thread's function would terminate the process. An event that
        // throws still counts as delivered, so its waiter is released.
        try {
            event();
        } catch (const std::exception& e) {
            Log::Error(std::string("ads: an ad event handler threw: ") + e.what());
        } catch (...) {
            Log::Error("ads: an ad event handler threw");
        }
        // Drop what the event held (ads, handlers) before saying it is done.
        event = nullptr;
        {
            std::lock_guard lock(mutex_);
            ++delivered_;
        }
        done_.notify_all();
    }
}

}  // namespace eng
