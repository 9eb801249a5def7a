#include "engine/ads/AdEventThread.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace eng {

AdEventThread::AdEventThread(uint32_t seed) : rng_(seed), thread_([this] { Run(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AdEventThread::Deliver(std::function<void()> event, bool wait) {
    if (!event) return;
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

void AdEventThread::Flush() {
    if (IsWorkerThread()) return;
    std::unique_lock lock(mutex_);
    uint64_t ticket = handedOver_;
    done_.wait(lock, [&] { return stop_ || delivered_ >= ticket; });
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
        if (double most = maxDelay_; most > 0) {
            // Held back with the lock released: the main loop may hand over more meanwhile, and
            // the destructor's stop waits at most this long.
            std::this_thread::sleep_for(std::chrono::duration<double>(std::uniform_real_distribution<double>(0, most)(rng_)));
            std::lock_guard lock(mutex_);
            if (stop_) return;  // shutting down: dropped like the rest of the queue
        }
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
