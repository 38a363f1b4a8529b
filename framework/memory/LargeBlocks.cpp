#include "framework/memory/LargeBlocks.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace gelhold::LargeBlocks {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = 4096;

// A size the slack of a mapping would wrap round is no size there is memory for.
constexpr std::size_t kLargest = std::numeric_limits<std::size_t>::max() - 2 * kHugePage;

std::size_t roundUp(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }

bool sizedIsMapped(std::size_t bytes) { return kSizedBlocksMapped && bytes >= kLeast; }

// The mapped blocks from allocate and their lengths. SDL may allocate on any thread.
class Registry {
public:
    void add(void* block, std::size_t length) {
        const std::lock_guard lock(mutex_);
        lengths_.emplace(block, length);
    }
    // The block's length, taken out of the registry; 0 if it is not a mapped one.
    std::size_t take(void* block) {
        const std::lock_guard lock(mutex_);
        const auto found = lengths_.find(block);
        if (found == lengths_.end()) return 0;
        const std::size_t length = found->second;
        lengths_.erase(found);
        return length;
    }
    std::size_t lengthOf(const void* block) const {
        const std::lock_guard lock(mutex_);
        const auto found = lengths_.find(const_cast<void*>(block));
        return found == lengths_.end() ? 0 : found->second;
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<void*, std::size_t> lengths_;
};

// Never destroyed: SDL frees its last blocks as the process exits.
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

// Zeroed, as every fresh mapping is. Mapped with a huge page's slack and
// trimmed to start on a huge-page boundary; the end is not rounded up to
// one, so a block a little over 2 MB wastes nothing and has 4 KB pages past
// its last whole huge page.
void* map(std::size_t bytes) {
    if (bytes > kLargest) return nullptr;
    const std::size_t length = roundUp(bytes, kSmallPage);
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start) ::munmap(raw, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: where the kernel has no huge pages to give, 4 KB pages serve.
    ::madvise(block, length, MADV_HUGEPAGE);
    return block;
}

void* mapRemembered(std::size_t bytes) {
    void* block = map(bytes);
    if (block != nullptr) registry().add(block, roundUp(bytes, kSmallPage));
    return block;
}

}  // namespace

void* allocate(std::size_t bytes) { return bytes >= kLeast ? mapRemembered(bytes) : std::malloc(bytes); }

void* allocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return nullptr;
    const std::size_t bytes = count * size;
    return bytes >= kLeast ? mapRemembered(bytes) : std::calloc(count, size);
}

void* reallocate(void* block, std::size_t bytes) {
    if (block == nullptr) return allocate(bytes);
    const std::size_t mapped = registry().lengthOf(block);
    if (mapped == 0 && bytes < kLeast) return std::realloc(block, bytes);
    if (mapped != 0 && bytes <= mapped && bytes >= kLeast) return block;
    void* moved = allocate(bytes);
    if (moved == nullptr) return nullptr;
    const std::size_t old = mapped != 0 ? mapped : ::malloc_usable_size(block);
    std::memcpy(moved, block, std::min(old, bytes));
    release(block);
    return moved;
}

void release(void* block) {
    if (block == nullptr) return;
    if (const std::size_t length = registry().take(block); length != 0)
        ::munmap(block, length);
    else
        std::free(block);
}

bool isMapped(const void* block) { return registry().lengthOf(block) != 0; }

void* allocateSized(std::size_t bytes) {
    if (bytes > kLargest) return nullptr;
    return sizedIsMapped(bytes) ? map(bytes) : std::malloc(bytes);
}

void releaseSized(void* block, std::size_t bytes) {
    if (block == nullptr) return;
    if (sizedIsMapped(bytes))
        ::munmap(block, roundUp(bytes, kSmallPage));
    else
        std::free(block);
}

}  // namespace gelhold::LargeBlocks
