#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace gelhold {

// Large blocks of memory mapped on their own, aligned to huge pages and asked
// to be backed by them. Fresh memory costs a page fault per page on first
// touch: a full-canvas picture (9 MB) or a big save's tables are thousands
// of faults in 4 KB pages and a handful in 2 MB ones. Smaller blocks are the
// C library allocator's.
namespace LargeBlocks {

// From this size (a huge page) a block is mapped on its own.
constexpr std::size_t kLeast = std::size_t{2} << 20;

// For C interfaces that free a block without saying its size (SDL's memory
// functions): mapped blocks are remembered, so that each can be told from
// the C library's.
void* allocate(std::size_t bytes);
void* allocateZeroed(std::size_t count, std::size_t size);
void* reallocate(void* block, std::size_t bytes);
void release(void* block);

// Whether a block from allocate is one mapped on its own (for tests).
bool isMapped(const void* block);

// For owners that know each block's size, nothing to remember: release a
// block with the size it was allocated with. Nullptr when there is no memory.
// Under AddressSanitizer they are all the C library's, so that it sees
// reads and writes past their ends.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSizedBlocksMapped = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSizedBlocksMapped = false;
#else
inline constexpr bool kSizedBlocksMapped = true;
#endif
#else
inline constexpr bool kSizedBlocksMapped = true;
#endif
void* allocateSized(std::size_t bytes);
void releaseSized(void* block, std::size_t bytes);

// A standard allocator over the sized pair, for the containers of large
// passing tables (a save file's index while it is read). Stateless: any two
// are equal.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* block = allocateSized(count * sizeof(T));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) noexcept { releaseSized(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace LargeBlocks

}  // namespace gelhold
