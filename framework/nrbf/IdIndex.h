#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "framework/memory/LargeBlocks.h"
#include "framework/nrbf/Types.h"

namespace gelhold::nrbf {

// Maps object ids to positions in a table. Ids are handed out from 1 upwards,
// by our writer and by the graph alike, so nearly every id lands in a plain
// vector indexed by the id; the rest (negative ids, or ids far beyond the
// others, which only a strange or hostile file uses) go to a hash map. The
// vector only grows while it stays within a few times the number of entries,
// so memory is proportional to the entries whatever ids a file picks.
class IdIndex {
public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    // The position stored for id, or none.
    std::uint32_t find(ObjectId id) const {
        if (id >= 0 && static_cast<std::uint32_t>(id) < dense_.size()) return dense_[static_cast<std::uint32_t>(id)];
        if (sparse_.empty()) return none;
        const auto found = sparse_.find(id);
        return found == sparse_.end() ? none : found->second;
    }
    bool contains(ObjectId id) const { return find(id) != none; }
    std::size_t size() const { return count_; }

    // Lets the vector cover ids up to about twice `entries` from the start,
    // for a caller that will store up to that many ids in no particular order
    // (ids met while walking a graph of that many objects).
    void expect(std::size_t entries) { expected_ = entries; }
    // Room for the vector to cover ids up to about twice `entries` without
    // moving, for a caller that will store about that many ids from 1
    // upwards. Only address space until the ids come.
    void reserve(std::size_t entries) { dense_.reserve(2 * entries + 1024); }

    // Stores position (anything but none) for id; returns false and changes
    // nothing when id is already there.
    bool insert(ObjectId id, std::uint32_t position) {
        const auto slot = static_cast<std::uint32_t>(id);
        if (id > 0 && slot >= dense_.size() && slot < denseBound()) grow(slot);
        if (id >= 0 && slot < dense_.size()) {
            if (dense_[slot] != none) return false;
            dense_[slot] = position;
        } else if (!sparse_.emplace(id, position).second) {
            return false;
        }
        ++count_;
        return true;
    }

private:
    // Ids below this may extend the vector.
    std::uint64_t denseBound() const {
        return 2 * (std::uint64_t{count_ > expected_ ? count_ : expected_} + 1) + 1024;
    }

    // Makes room for slot, at least doubling, and moves the hashed ids the
    // vector now covers into it. Doubling keeps the moves rare: a file can
    // make them happen only a logarithmic number of times.
    void grow(std::uint32_t slot) {
        std::size_t size = dense_.size() * 2;
        if (size < std::size_t{slot} + 1) size = std::size_t{slot} + 1;
        dense_.resize(size, none);
        for (auto it = sparse_.begin(); it != sparse_.end();) {
            const auto moved = static_cast<std::uint32_t>(it->first);
            if (it->first >= 0 && moved < dense_.size()) {
                dense_[moved] = it->second;
                it = sparse_.erase(it);
            } else {
                ++it;
            }
        }
    }

    LargeBlocks::Vector<std::uint32_t> dense_;
    std::unordered_map<ObjectId, std::uint32_t> sparse_;
    std::size_t count_ = 0;
    std::size_t expected_ = 0;
};

}  // namespace gelhold::nrbf
