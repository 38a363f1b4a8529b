#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace gelhold {

// Texts in a save are short (a name is a few characters of three bytes
// each), so a text is hashed and compared through its first and last eight
// bytes, overlapping, with only longer ones going through the middle. Kept
// inline: the save writer hashes every text it writes.
struct 短文本 {
    // Never 0, so that it can be a key of 散列表.
    static std::uint64_t 散列(std::string_view text) {
        const auto [first, last] = 两端(text);
        std::uint64_t hash = (0x9E3779B97F4A7C15ULL ^ text.size()) + first * 0xbf58476d1ce4e5b9ULL;
        hash = (hash ^ (hash >> 31)) + last * 0x94d049bb133111ebULL;
        for (std::size_t at = 8; at + 8 < text.size(); at += 8) {
            hash = (hash ^ 取(text.data() + at, 8)) * 0xbf58476d1ce4e5b9ULL;
        }
        hash ^= hash >> 29;
        return hash == 0 ? 1 : hash;
    }

    static bool 相同(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        if (两端(a) != 两端(b)) return false;
        return a.size() <= 16 || std::memcmp(a.data() + 8, b.data() + 8, a.size() - 16) == 0;
    }

private:
    static std::uint64_t 取(const char* at, std::size_t size) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, size);
        return word;
    }
    // The first and the last bytes of text, as two words that cover all of
    // it when it has up to sixteen bytes.
    static std::pair<std::uint64_t, std::uint64_t> 两端(std::string_view text) {
        const char* at = text.data();
        const std::size_t n = text.size();
        if (n >= 8) return {取(at, 8), 取(at + n - 8, 8)};
        if (n >= 4) return {取(at, 4), 取(at + n - 4, 4)};
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < n; ++i) word = (word << 8) | static_cast<unsigned char>(at[i]);
        return {word, 0};
    }
};

}  // namespace gelhold
