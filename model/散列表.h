#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gelhold {

// Open addressing from 64-bit keys that are never 0 to 32-bit values, for
// the save writer's lookups of texts and shared objects: there are hundreds
// of thousands of them in a save, and std::unordered_map's node per entry is
// what costs. Keys may repeat (two texts of one hash); a lookup tells the
// entries of one key apart by their values.
class 散列表 {
public:
    // The first value stored under key for which same(value) holds, or null.
    template <class Same>
    const std::uint32_t* 找(std::uint64_t key, Same same) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = 混合(key) & mask_;; i = (i + 1) & mask_) {
            const 槽& slot = slots_[i];
            if (slot.key == 0) return nullptr;
            if (slot.key == key && same(slot.value)) return &slot.value;
        }
    }
    // Stores value under key (never 0), beside any value stored under it before.
    void 放(std::uint64_t key, std::uint32_t value);
    // Empties the table and keeps its memory.
    void 清空();

private:
    struct 槽 {
        std::uint64_t key = 0;
        std::uint32_t value = 0;
    };
    static std::uint64_t 混合(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return key;
    }
    void 扩大();

    std::vector<槽> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

}  // namespace gelhold
