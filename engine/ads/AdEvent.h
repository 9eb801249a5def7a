#pragma once
// An event of an ad object. The ads SDK raises its events on its own worker thread (never on the
// main loop), so handlers must be thread-safe: write flags, log, and hand everything else to the
// main loop (Rx::NextFrame or the engine's MainThreadQueue). A handler must never wait for the
// main loop: the main loop may be waiting for the event to be delivered.
//
// Subscribing and disconnecting are safe from any thread. A handler connected while the event is
// being raised first hears the next one; one disconnected meanwhile is not called again.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ads/AdConnection.h"

namespace eng {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    AdConnection Subscribe(Handler handler) {
        auto state = state_;
        std::lock_guard lock(state->mutex);
        uint64_t id = state->next++;
        state->slots.push_back({id, std::move(handler)});
        std::weak_ptr<State> weak = state;
        return AdConnection([weak, id] {
            if (auto s = weak.lock()) {
                std::lock_guard lock(s->mutex);
                for (size_t i = 0; i < s->slots.size(); ++i)
                    if (s->slots[i].id == id) {
                        s->slots.erase(s->slots.begin() + static_cast<long>(i));
                        break;
                    }
            }
        });
    }

    // Calls every connected handler, in the order they were connected. The lock is held through
    // the calls: that is what lets a disconnect wait for a running handler.
    void Raise(const Args&... args) {
        auto state = state_;
        std::lock_guard lock(state->mutex);
        auto snapshot = state->slots;
        for (auto& slot : snapshot) {
            bool live = false;
            for (auto& s : state->slots)
                if (s.id == slot.id) live = true;
            if (live && slot.fn) slot.fn(args...);
        }
    }

    void DisconnectAll() {
        std::lock_guard lock(state_->mutex);
        state_->slots.clear();
    }

    size_t HandlerCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->slots.size();
    }

private:
    struct Slot {
        uint64_t id;
        Handler fn;
    };
    struct State {
        std::recursive_mutex mutex;
        std::vector<Slot> slots;
        uint64_t next = 1;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng
