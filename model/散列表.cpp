/*
 * Inserts by linear probing and doubles the table as it fills.
 */
#include "model/散列表.h"

#include <algorithm>
#include <utility>

namespace gelhold {

void 散列表::放(std::uint64_t key, std::uint32_t value) {
    // Staying at most half full leaves the empty slots that end each probe; with 64 slots, the
    // 33rd entry doubles the table.
    if ((used_ + 1) * 2 > slots_.size()) 扩大();
    std::size_t i = 混合(key) & mask_;
    while (slots_[i].key != 0) i = (i + 1) & mask_;
    slots_[i] = {key, value};
    ++used_;
}

void 散列表::清空() {
    std::fill(slots_.begin(), slots_.end(), 槽{});
    used_ = 0;
}

void 散列表::扩大() {
    std::vector<槽> old = std::move(slots_);
    // The size stays a power of two, so that size - 1 works as a mask.
    slots_.assign(old.empty() ? 64 : old.size() * 2, 槽{});
    mask_ = slots_.size() - 1;
    used_ = 0;
    for (const 槽& slot : old)
        if (slot.key != 0) 放(slot.key, slot.value);
}

}  // namespace gelhold
