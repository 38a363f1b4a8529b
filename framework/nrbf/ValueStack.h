#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "framework/nrbf/Value.h"

namespace gelhold::nrbf {

// Values being gathered for objects under construction, the newest on top.
// Pushing takes the value by copy and writes it straight into storage that
// is sized ahead: a value usually arrives in registers, and sending it
// through memory to std::vector::push_back costs more than the rest of the
// push (the copy reads back, at once, bytes that were stored in pieces).
class ValueStack {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push(Value value) {
        if (size_ == items_.size()) grow(1);
        items_[size_++] = value;
    }
    void push(Value value, std::size_t count) {
        if (items_.size() - size_ < count) grow(count);
        for (std::size_t i = 0; i < count; ++i) items_[size_ + i] = value;
        size_ += count;
    }
    const Value& operator[](std::size_t index) const { return items_[index]; }

    // The values from `start` to the top.
    std::span<const Value> from(std::size_t start) const {
        return std::span<const Value>(items_.data() + start, size_ - start);
    }
    // Drops the values from `start` up.
    void cut(std::size_t start) { size_ = start; }

private:
    void grow(std::size_t more) {
        std::size_t size = items_.size() * 2;
        if (size < size_ + more) size = size_ + more;
        if (size < 64) size = 64;
        items_.resize(size);
    }

    std::vector<Value> items_;
    std::size_t size_ = 0;
};

}  // namespace gelhold::nrbf
