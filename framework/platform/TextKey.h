#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/ui/Text.h"

namespace gelhold {

// Everything that decides how a label's pixels look, apart from its
// opacity (applied when drawing, so fading text is not rasterised again).
struct TextKey {
    std::string text;
    int pixelSize = 0;
    std::uint32_t rgb = 0xFFFFFF;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // 0: lines are not wrapped.
    int wrapWidth = 0;
    // Positive: lines are not wrapped, and the font shrinks below pixelSize
    // until the widest line is at most this wide. 0: the size is kept.
    int fitWidth = 0;
    bool richText = true;
    std::uint32_t outlineRgba = 0;
    // 0: no outline.
    int outlinePixels = 0;

    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const noexcept {
        std::size_t h = std::hash<std::string>{}(k.text);
        const auto mix = [&h](std::uint64_t v) {
            h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        };
        mix(static_cast<std::uint64_t>(k.pixelSize) << 32 | k.rgb);
        mix(static_cast<std::uint64_t>(k.alignment) << 40 | static_cast<std::uint64_t>(k.wrapWidth) << 8 |
            (k.richText ? 1u : 0u));
        mix(static_cast<std::uint64_t>(k.outlineRgba) << 32 | static_cast<std::uint32_t>(k.outlinePixels));
        mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.fitWidth)));
        return h;
    }
};

}  // namespace gelhold
