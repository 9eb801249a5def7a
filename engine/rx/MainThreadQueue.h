#pragma once
// The one way other threads reach the game: they Post actions, the main loop runs them once a
// frame (in the input phase), in the order they were posted. Actions posted while the queue is
// being drained run in the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    void Post(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }
    void Drain() {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex_);
            run.swap(pending_);
        }
        for (auto& a : run) a();
    }
    size_t PendingCount() {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng
