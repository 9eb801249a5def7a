#pragma once
// A dictionary that keeps its entries in insertion order (content order): the game writes the
// entries of a configured dictionary "in their configured order". Lookups are linear; these
// dictionaries hold a few dozen entries at most.
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V>
class Dict {
public:
    using Entry = std::pair<K, V>;
    bool Contains(const K& k) const { return Find(k) != nullptr; }
    const V* Find(const K& k) const {
        for (auto& e : entries_)
            if (e.first == k) return &e.second;
        return nullptr;
    }
    V* Find(const K& k) {
        for (auto& e : entries_)
            if (e.first == k) return &e.second;
        return nullptr;
    }
    // Throws std::out_of_range for a missing key (the plain dictionary's missing-key error).
    const V& At(const K& k) const {
        if (auto* v = Find(k)) return *v;
        throw std::out_of_range("key not found in dictionary");
    }
    V& At(const K& k) {
        if (auto* v = Find(k)) return *v;
        throw std::out_of_range("key not found in dictionary");
    }
    V& operator[](const K& k) {
        if (auto* v = Find(k)) return *v;
        entries_.emplace_back(k, V{});
        return entries_.back().second;
    }
    // Adds or replaces.
    void Set(const K& k, V v) { (*this)[k] = std::move(v); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace eng
