#pragma once
// The one way other threads reach the game: they Post actions, the main loop runs them once a
// frame (at the start of the input phase), in the order they were posted. Actions posted while
// the queue is being drained, from any thread, run in the next frame. Post and PendingCount are
// safe from any thread; Drain belongs to the main loop.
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
    // Runs the actions posted so far. If one throws, the ones after it are put back in front of
    // anything posted meanwhile (they run at the next drain) and the exception goes on.
    void Drain() {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex_);
            run.swap(pending_);
        }
        for (size_t i = 0; i < run.size(); ++i) {
            try {
                if (run[i]) run[i]();
            } catch (...) {
                std::lock_guard lock(mutex_);
                pending_.insert(pending_.begin(),
                                std::make_move_iterator(run.begin() + static_cast<long>(i) + 1),
                                std::make_move_iterator(run.end()));
                throw;
            }
        }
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
