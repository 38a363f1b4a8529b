#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace gelhold {

// The one map type of the game. Its entries enumerate in the order they were
// first inserted: the weighted draws walk maps in that order, and a slime finds
// its element growth by position, so the order is part of the rules.
//
// Every map of the game is small (a handful to a few dozen entries), so entries
// live in one contiguous vector and lookups scan it; that keeps insertion order
// for free and beats hashing at these sizes.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) insert(e.first, e.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    void reserve(std::size_t n) { entries_.reserve(n); }

    bool contains(const K& key) const { return find(key) != nullptr; }

    V* find(const K& key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }

    V& at(const K& key) {
        if (V* v = find(key)) return *v;
        throw std::out_of_range(fmt::format("映射中没有键 {}", key));
    }
    const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }

    // Like a dictionary indexer that starts missing entries from V{}: used by
    // the running sums ("weight += w, starting from 0").
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        return entries_.emplace_back(key, V{}).second;
    }

    // Adds a new entry at the end; returns false and changes nothing when the
    // key is already there.
    bool insert(K key, V value) {
        if (contains(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    bool erase(const K& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        return false;
    }

    // The entry at a position in insertion order.
    value_type& entryAt(std::size_t i) { return entries_.at(i); }
    const value_type& entryAt(std::size_t i) const { return entries_.at(i); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace gelhold
