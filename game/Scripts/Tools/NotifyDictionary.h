#pragma once
// A dictionary whose indexer write calls the written key's subscribers, synchronously, in the
// order they registered, with the new value; every write notifies, also one that stores the value
// the key already had. The plain dictionary operations (Add, Remove, Clear, ContainsKey, Count,
// TryGetValue, iteration) notify nobody: bulk loading and resetting use them.
//
//   dict[key] = 3;            // stores, then notifies (a small proxy: reading it gives TValue)
//   int v = dict[key];        // plain read; std::out_of_range("key") for a missing key
//   dict.Set(key, 3); dict.Get(key);
//   auto d = dict.RegistCallback(key, [this](int) { Refresh(); });
//   d->Dispose();             // releases that one registration; later calls do nothing
//
// Entries are kept in insertion order and iterated in that order (the state table is built in
// ascending member order, and walked and saved in that order).
//
// Notification works on the key's list as it stood when the write began: callbacks registered or
// released meanwhile take effect from the next write. A callback may write to the dictionary; that
// inner write notifies its own subscribers at once. A callback that throws: the value is already
// stored, the exception passes to the writer and the remaining callbacks are skipped for that
// write; the callback lists are untouched and later writes notify everyone again.
//
// Disposers hold the dictionary weakly: disposing after the dictionary is gone does nothing.
// Main thread only. Neither copyable nor movable: subscriptions belong to one table.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Scripts/Tools/NotifyCallback.h"
#include "engine/rx/Disposable.h"

namespace Trevalo::Scripts::Tools {

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class NotifyDictionary {
public:
    using Callback = NotifyCallback<TValue>;
    using Entry = std::pair<TKey, TValue>;

    // Ends one registration. Dispose() runs the release once; later calls do nothing. Usable
    // wherever an eng::Disposable is (Component::AddOwned, eng::AddTo).
    class NotifyDisposer : public eng::Disposable {
    public:
        explicit NotifyDisposer(std::function<void()> disposeAction)
            : eng::Disposable(std::move(disposeAction)) {}
    };
    using NotifyDisposerPtr = std::shared_ptr<NotifyDisposer>;

    // The indexer's result: reading converts to TValue, assigning writes and notifies.
    class Proxy {
    public:
        operator TValue() const { return dict_.Get(key_); }  // NOLINT(google-explicit-constructor)
        Proxy& operator=(const TValue& value) {
            dict_.Set(key_, value);
            return *this;
        }
        Proxy& operator=(const Proxy& other) { return *this = static_cast<TValue>(other); }
        TValue value() const { return dict_.Get(key_); }

    private:
        friend class NotifyDictionary;
        Proxy(NotifyDictionary& d, const TKey& k) : dict_(d), key_(k) {}
        NotifyDictionary& dict_;
        TKey key_;
    };

    NotifyDictionary() = default;
    NotifyDictionary(const NotifyDictionary&) = delete;
    NotifyDictionary& operator=(const NotifyDictionary&) = delete;

    // ---- the notifying indexer ----
    Proxy operator[](const TKey& key) { return Proxy(*this, key); }
    const TValue& operator[](const TKey& key) const { return Get(key); }

    // Plain lookup; std::out_of_range("key") when the key is not in the table.
    const TValue& Get(const TKey& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("key");
        return entries_[it->second].second;
    }
    // Stores the value (adding the key if needed), then calls the key's subscribers.
    void Set(const TKey& key, const TValue& value) {
        const TValue v = value;  // `value` may refer into the table, which callbacks may grow
        Store(key, v);
        Notify(key, v);
    }

    // ---- plain dictionary operations (no notification) ----
    // std::invalid_argument("key") when the key is already present.
    void Add(const TKey& key, const TValue& value) {
        if (index_.count(key)) throw std::invalid_argument("key");
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, value);
    }
    bool Remove(const TKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index_)
            if (i > at) --i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    bool ContainsKey(const TKey& key) const { return index_.count(key) != 0; }
    size_t Count() const { return entries_.size(); }
    bool TryGetValue(const TKey& key, TValue& out) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        out = entries_[it->second].second;
        return true;
    }
    // Entries in insertion order, read-only (writes go through the indexer or Add).
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }
    // A plain copy of the entries at this moment, in table order.
    std::vector<Entry> Snapshot() const { return entries_; }

    // ---- subscriptions ----
    // Appends `callback` to the key's list (the key need not be in the table; the callback is not
    // called with the current value). The same callback may be registered several times and is
    // then called once per registration. The disposer releases this registration.
    NotifyDisposerPtr RegistCallback(const TKey& key, Callback callback) {
        (*callbacks_)[key].push_back(std::make_shared<const Callback>(callback));
        std::weak_ptr<CallbackTable> table = callbacks_;
        return std::make_shared<NotifyDisposer>([table, key, callback] {
            if (auto t = table.lock()) Release(*t, key, callback);
        });
    }
    // Removes the last registration of the key equal to `callback` (same target, same operation);
    // nothing when there is none.
    void ReleaseCallback(const TKey& key, const Callback& callback) { Release(*callbacks_, key, callback); }
    // Forgets every subscriber of every key.
    void ClearAllCallback() { callbacks_->clear(); }
    // Registrations currently held for the key.
    size_t CallbackCount(const TKey& key) const {
        auto it = callbacks_->find(key);
        return it == callbacks_->end() ? 0 : it->second.size();
    }

private:
    using CallbackList = std::vector<std::shared_ptr<const Callback>>;
    using CallbackTable = std::unordered_map<TKey, CallbackList, Hash>;

    void Store(const TKey& key, const TValue& value) {
        auto it = index_.find(key);
        if (it != index_.end())
            entries_[it->second].second = value;
        else
            Add(key, value);
    }
    void Notify(const TKey& key, const TValue& value) {
        auto it = callbacks_->find(key);
        if (it == callbacks_->end() || it->second.empty()) return;
        // A copy: callbacks may register, release, write or even drop this dictionary meanwhile.
        const CallbackList snapshot = it->second;
        for (const auto& cb : snapshot) (*cb)(value);
    }
    static void Release(CallbackTable& table, const TKey& key, const Callback& callback) {
        auto it = table.find(key);
        if (it == table.end()) return;
        auto& list = it->second;
        for (size_t i = list.size(); i-- > 0;)
            if (*list[i] == callback) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    std::vector<Entry> entries_;
    std::unordered_map<TKey, size_t, Hash> index_;
    std::shared_ptr<CallbackTable> callbacks_ = std::make_shared<CallbackTable>();
};

}  // namespace Trevalo::Scripts::Tools
