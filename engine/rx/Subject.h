#pragma once
// Observables and subjects. OnNext calls the observers synchronously in subscription order over a
// snapshot: observers added during a publication first hear the next one; observers disposed
// during it are skipped if they have not been called yet.
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/Rx.h"  // Rx::Timer and Rx::NextFrame lived here first

namespace eng {

struct Unit {};

template <class T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;
    virtual ~Observable() = default;
    virtual DisposablePtr Subscribe(Observer observer) = 0;
};

template <class T>
class Subject : public Observable<T> {
public:
    using Observer = typename Observable<T>::Observer;

    DisposablePtr Subscribe(Observer observer) override {
        auto entry = std::make_shared<Entry>(Entry{std::move(observer), true});
        entries_->push_back(entry);
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list = entries_;
        return std::make_shared<Disposable>([list, entry] {
            entry->live = false;
            if (auto l = list.lock()) {
                for (size_t i = 0; i < l->size(); ++i)
                    if ((*l)[i] == entry) {
                        l->erase(l->begin() + static_cast<long>(i));
                        break;
                    }
            }
        });
    }

    void OnNext(const T& value) {
        auto snapshot = *entries_;
        auto keepAlive = entries_;
        for (auto& e : snapshot)
            if (e->live) e->fn(value);
    }

    size_t ObserverCount() const { return entries_->size(); }

private:
    struct Entry {
        Observer fn;
        bool live;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> entries_ =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace eng
