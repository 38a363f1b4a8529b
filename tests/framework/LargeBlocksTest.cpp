/*
 * Exercises an allocator that takes large blocks from mapped huge pages and leaves small ones to
 * the library. Blocks come in two kinds: plain ones, which isMapped can recognise and release
 * frees by address alone, and sized ones, whose owner must hand the size back. A byte pattern
 * written before a step and checked after it shows that the memory is usable and that resizing
 * keeps its contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <limits>
#include <vector>

#include "framework/memory/LargeBlocks.h"

namespace gelhold {
namespace {

constexpr std::size_t kSmall = 1000;
// The odd extra bytes keep the size from being a whole number of pages, so rounding is exercised
// too.
constexpr std::size_t kLarge = LargeBlocks::kLeast + 12345;

// The boundary is 2 shifted left by 20, which is 2097152 bytes or 2 MiB.
bool onHugePageBoundary(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % (std::size_t{2} << 20) == 0; }

// Byte i holds i * 7 cut to eight bits, so byte 37 holds 259 - 256 = 3. Neighbours differ, so
// contents moved by a few bytes are noticed.
void fill(void* block, std::size_t bytes) {
    auto* b = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; ++i) b[i] = static_cast<unsigned char>(i * 7);
}

bool holdsFill(const void* block, std::size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; ++i)
        if (b[i] != static_cast<unsigned char>(i * 7)) return false;
    return true;
}

TEST(LargeBlocksTest, LargeBlocksAreMappedOnHugePagesAndSmallOnesAreTheLibrarys) {
    void* small = LargeBlocks::allocate(kSmall);
    void* large = LargeBlocks::allocate(kLarge);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(LargeBlocks::isMapped(small));
    EXPECT_TRUE(LargeBlocks::isMapped(large));
    EXPECT_TRUE(onHugePageBoundary(large));
    fill(large, kLarge);  // all of it is there to write
    EXPECT_TRUE(holdsFill(large, kLarge));
    LargeBlocks::release(small);
    LargeBlocks::release(large);
    // Only the address is looked up here; the memory behind it is gone.
    EXPECT_FALSE(LargeBlocks::isMapped(large));
    LargeBlocks::release(nullptr);
}

TEST(LargeBlocksTest, ZeroedBlocksAreZeroAndAnOverflowingCountGetsNothing) {
    for (const std::size_t count : {kSmall, kLarge}) {
        auto* block = static_cast<unsigned char*>(LargeBlocks::allocateZeroed(count, 1));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::vector<unsigned char>(block, block + count), std::vector<unsigned char>(count, 0)) << count;
        LargeBlocks::release(block);
    }
    // Half the maximum times 3 does not fit in size_t. Without an overflow check the product would
    // wrap to a smaller size than was asked for.
    EXPECT_EQ(LargeBlocks::allocateZeroed(std::numeric_limits<std::size_t>::max() / 2, 3), nullptr);
}

struct Resize {
    std::size_t from;
    std::size_t to;
    bool mappedAfter;
};

class LargeBlocksResize : public ::testing::TestWithParam<Resize> {};

TEST_P(LargeBlocksResize, KeepsWhatTheBlockHeld) {
    const Resize r = GetParam();
    void* block = LargeBlocks::allocate(r.from);
    ASSERT_NE(block, nullptr);
    fill(block, r.from);
    void* resized = LargeBlocks::reallocate(block, r.to);
    ASSERT_NE(resized, nullptr);
    // Only the part both sizes share is defined: a shrunk block has lost its end and a grown one
    // has new bytes that nobody filled.
    EXPECT_TRUE(holdsFill(resized, std::min(r.from, r.to)));
    EXPECT_EQ(LargeBlocks::isMapped(resized), r.mappedAfter);
    LargeBlocks::release(resized);
}

// The cases stay small, cross to mapped, grow while mapped, shrink while mapped and cross back.
// Taking 100 off kLarge still leaves 12245 bytes above kLeast, so that block stays mapped.
INSTANTIATE_TEST_SUITE_P(Sizes, LargeBlocksResize,
                         ::testing::Values(Resize{kSmall, 2 * kSmall, false}, Resize{kSmall, kLarge, true},
                                           Resize{kLarge, 2 * kLarge, true}, Resize{kLarge, kLarge - 100, true},
                                           Resize{kLarge, kSmall, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LargeBlocksTest, SizedBlocksAreMappedFromAHugePageOnAndSizesWithoutMemoryGetNothing) {
    void* large = LargeBlocks::allocateSized(kLarge);
    ASSERT_NE(large, nullptr);
    // The boundary is checked only where sized blocks are mapped at all.
    if (LargeBlocks::kSizedBlocksMapped) {
        EXPECT_TRUE(onHugePageBoundary(large));
    }
    EXPECT_FALSE(LargeBlocks::isMapped(large)) << "nothing to remember: its owner knows its size";
    fill(large, kLarge);
    EXPECT_TRUE(holdsFill(large, kLarge));
    // The size must be the one asked for, as nothing else records it.
    LargeBlocks::releaseSized(large, kLarge);
    LargeBlocks::releaseSized(nullptr, kLarge);
    EXPECT_EQ(LargeBlocks::allocateSized(std::numeric_limits<std::size_t>::max()), nullptr);
    EXPECT_EQ(LargeBlocks::allocate(std::numeric_limits<std::size_t>::max() - 100), nullptr);
}

TEST(LargeBlocksTest, AVectorKeepsItsItemsAsItGrowsOntoMappedBlocks) {
    std::vector<std::uint32_t, LargeBlocks::Allocator<std::uint32_t>> items;
    // Three times kLeast in bytes, so the vector has to move its items onto larger blocks on the
    // way.
    const std::size_t count = 3 * LargeBlocks::kLeast / sizeof(std::uint32_t);
    for (std::size_t i = 0; i < count; ++i) items.push_back(static_cast<std::uint32_t>(i * 2654435761u));
    if (LargeBlocks::kSizedBlocksMapped) {
        EXPECT_TRUE(onHugePageBoundary(items.data()));
    }
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(items[i], static_cast<std::uint32_t>(i * 2654435761u)) << i;
    LargeBlocks::Allocator<std::uint32_t> allocator;
    // A quarter of the maximum times four bytes still fits in size_t, so it is the memory that is
    // lacking. Half the maximum overflows the multiplication itself, which has its own exception.
    EXPECT_THROW(allocator.allocate(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
    EXPECT_THROW(allocator.allocate(std::numeric_limits<std::size_t>::max() / 2), std::bad_array_new_length);
}

TEST(LargeBlocksTest, ReallocatingNothingAllocates) {
    void* block = LargeBlocks::reallocate(nullptr, kLarge);
    EXPECT_TRUE(LargeBlocks::isMapped(block));
    LargeBlocks::release(block);
}

}  // namespace
}  // namespace gelhold
