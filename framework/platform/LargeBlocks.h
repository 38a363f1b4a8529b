#pragma once

#include <cstddef>

namespace gelhold {

// SDL's memory, with its large blocks mapped on their own, aligned to huge
// pages and asked to be backed by them. Every full-canvas surface and
// texture is 9 MB of fresh memory that SDL clears first: in 4 KB pages that
// is over two thousand page faults per picture before the first frame
// shows; in 2 MB pages, five. Blocks of the C library's allocator (smaller
// ones, and any SDL took before the switch) are handed back to it.
namespace LargeBlocks {

// From this size (a huge page) a block is mapped on its own.
constexpr std::size_t kLeast = std::size_t{2} << 20;

// Makes SDL allocate through the functions below; call before SDL_Init.
void serveSdl();

void* allocate(std::size_t bytes);
void* allocateZeroed(std::size_t count, std::size_t size);
void* reallocate(void* block, std::size_t bytes);
void release(void* block);

// Whether a block is one mapped on its own (for tests).
bool isMapped(const void* block);

}  // namespace LargeBlocks

}  // namespace gelhold
