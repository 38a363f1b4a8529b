#pragma once

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <utility>

#include "framework/memory/LargeBlocks.h"
#include "framework/nrbf/Value.h"

namespace gelhold::nrbf {

// Values in one block of memory that grows by doubling: the graph's store of
// member values and array items, and the stacks that gather an object's
// values while it is being built or read. A big save's store is tens of
// megabytes used once, so large blocks are huge pages of their own.
//
// Not a std::vector because values are trivially copyable while their
// default constructor (a null value) is not trivial: a vector constructs and
// copies them one at a time where memcpy does, and a save holds millions.
// Pushing takes the value by copy and writes it straight into place, so a
// value made in registers never goes through memory on the way.
class ValueBuffer {
public:
    ValueBuffer() = default;
    ValueBuffer(const ValueBuffer& other) { append(other.span()); }
    ValueBuffer(ValueBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    ValueBuffer& operator=(const ValueBuffer& other) {
        if (this != &other) {
            size_ = 0;
            append(other.span());
        }
        return *this;
    }
    ValueBuffer& operator=(ValueBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~ValueBuffer() { LargeBlocks::releaseSized(data_, capacity_ * sizeof(Value)); }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    const Value* data() const { return data_; }
    Value& operator[](std::size_t index) { return data_[index]; }
    const Value& operator[](std::size_t index) const { return data_[index]; }
    std::span<const Value> span() const { return {data_, size_}; }
    // The values from `start` to the end.
    std::span<const Value> from(std::size_t start) const { return {data_ + start, size_ - start}; }

    void push(Value value) {
        if (size_ == capacity_) grow(1);
        new (data_ + size_) Value(value);
        ++size_;
    }
    void push(Value value, std::size_t count) {
        if (capacity_ - size_ < count) grow(count);
        for (std::size_t i = 0; i < count; ++i) new (data_ + size_ + i) Value(value);
        size_ += count;
    }
    void append(std::span<const Value> values) {
        if (values.empty()) return;
        if (capacity_ - size_ < values.size()) grow(values.size());
        if (values.size() <= 16) {
            // Most objects have a handful of values: a call to memcpy costs more.
            for (std::size_t i = 0; i < values.size(); ++i) new (data_ + size_ + i) Value(values[i]);
        } else {
            std::memcpy(static_cast<void*>(data_ + size_), values.data(), values.size() * sizeof(Value));
        }
        size_ += values.size();
    }
    // `count` more values at the end, each to be constructed in place by the
    // caller before anything reads it: for filling many at once.
    Value* extend(std::size_t count) {
        if (capacity_ - size_ < count) grow(count);
        Value* at = data_ + size_;
        size_ += count;
        return at;
    }
    // Room for `capacity` values in all. Memory that is reserved but never
    // written costs address space only.
    void reserve(std::size_t capacity) {
        if (capacity > capacity_) grow(capacity - size_);
    }
    // Drops the values from `start` on.
    void cut(std::size_t start) { size_ = start; }

private:
    void grow(std::size_t more) {
        std::size_t capacity = capacity_ * 2;
        if (capacity < size_ + more) capacity = size_ + more;
        if (capacity < 64) capacity = 64;
        if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(Value)) throw std::bad_alloc();
        Value* data = static_cast<Value*>(LargeBlocks::allocateSized(capacity * sizeof(Value)));
        if (data == nullptr) throw std::bad_alloc();
        if (size_ != 0) std::memcpy(static_cast<void*>(data), data_, size_ * sizeof(Value));
        LargeBlocks::releaseSized(data_, capacity_ * sizeof(Value));
        data_ = data;
        capacity_ = capacity;
    }

    Value* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace gelhold::nrbf
