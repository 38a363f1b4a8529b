#include "framework/platform/AlphaComposite.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>

namespace gelhold {

namespace {

std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t sa = s >> 24, da = d >> 24;
    if (sa == 0) return d;
    if (sa == 255 || da == 0) return s;
    // All in units of 255 × 255 so that no division happens before the last step.
    const std::uint32_t dw = da * (255 - sa);
    const std::uint32_t oa = sa * 255 + dw;
    const auto channel = [&](int shift) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return ((sc * sa * 255 + dc * dw + oa / 2) / oa) << shift;
    };
    return ((oa + 127) / 255) << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

void compositeOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.w, x + src.w), y1 = std::min(dst.h, y + src.h);
    for (int row = y0; row < y1; ++row) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src.pixels) +
                                                                static_cast<std::ptrdiff_t>(row - y) * src.pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst.pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * dst.pitch);
        for (int col = x0; col < x1; ++col) d[col] = over(s[col - x], d[col]);
    }
}

}  // namespace gelhold
