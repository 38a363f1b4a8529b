#pragma once

#include <cstdint>
#include <string_view>

namespace gelhold {

// A 64-bit FNV-1a hash: short to write, good enough to name cache files by
// their content, not meant to resist anyone choosing collisions.
constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ull;

constexpr std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = kFnv1aStart) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace gelhold
