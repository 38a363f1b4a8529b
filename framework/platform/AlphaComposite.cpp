/*
 * Blends 32-bit pixels, alpha in the top byte, from one surface onto another. compositeOver clips
 * to the destination and weighs colours by the alpha of both pixels. blendOnto fades the source by
 * one extra alpha and leaves bounds to its caller; blendRow takes its pixels in fours where SSE2
 * exists and blendPixel finishes the row, so both must round alike or the seam would show.
 */
#include "framework/platform/AlphaComposite.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gelhold {

namespace {

std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t sa = s >> 24, da = d >> 24;
    if (sa == 0) return d;
    if (sa == 255 || da == 0) return s;
    // All in units of 255 × 255 so that no division happens before the last step.
    const std::uint32_t dw = da * (255 - sa);
    // At least 255 here, since sa is not 0, so the divisions by oa are defined. The largest sum,
    // about 255 × 65025, fits in 32 bits.
    const std::uint32_t oa = sa * 255 + dw;
    const auto channel = [&](int shift) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return ((sc * sa * 255 + dc * dw + oa / 2) / oa) << shift;
    };
    // Two pixels of alpha 128 give dw = 16256 and oa = 48896, which rounds to an alpha of 192.
    return ((oa + 127) / 255) << 24 | channel(16) | channel(8) | channel(0);
}

// x / 255, rounded, for x up to 255 × 255.
constexpr std::uint32_t div255(std::uint32_t x) {
    // For 25600 (200 × 128), t is 25728 and the result (25728 + 100) >> 8 = 100, matching 100.39
    // rounded.
    const std::uint32_t t = x + 128;
    return (t + (t >> 8)) >> 8;
}

std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t alpha) {
    // Both alphas multiply: 128 faded by 128 leaves 64.
    const std::uint32_t a = div255((s >> 24) * alpha);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The source's alpha channel counts as 255, so with a = 64 a clear destination ends at
        // alpha 64 and an opaque one stays at 255. Unlike in over, the destination's alpha does
        // not weigh its colour: 200 onto 0 gives 50.
        const std::uint32_t sc = shift == 24 ? 255 : (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= div255(sc * a + dc * (255 - a)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// blendPixel for two pixels spread over 16-bit lanes: their own alpha in
// lane 3 of `alphas`, their colours (alpha lane 255) in `colours`. Every
// step stays below 2^16: s·a + d·(255 − a) + 128 plus its eighth bits is at
// most 65407.
__m128i blendLanes(__m128i alphas, __m128i colours, __m128i dest, __m128i alpha) {
    const __m128i c128 = _mm_set1_epi16(128), c255 = _mm_set1_epi16(255);
    // Copies lane 3 of each half over its four lanes, so that each pixel's alpha meets all its
    // channels.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(alphas, 0xFF), 0xFF);
    a = _mm_add_epi16(_mm_mullo_epi16(a, alpha), c128);
    // The shifts are logical because sums can pass 32767, which a signed shift would turn
    // negative.
    a = _mm_srli_epi16(_mm_add_epi16(a, _mm_srli_epi16(a, 8)), 8);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(colours, a), _mm_mullo_epi16(dest, _mm_sub_epi16(c255, a)));
    t = _mm_add_epi16(t, c128);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels at a time; returns how many of the n it did.
int blendRow(const std::uint32_t* s, std::uint32_t* d, int n, std::uint32_t alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Sprites are mostly clear margins and solid middles, which need no arithmetic.
        const int clearAlphas = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, opaque), zero));
        // Skipping is exact: with a = 0 blendPixel would return the destination unchanged.
        if (clearAlphas == 0xFFFF) continue;
        const int opaqueAlphas = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, opaque), opaque));
        // The plain copy holds only without fading; at a lower alpha even opaque pixels must mix.
        if (opaqueAlphas == 0xFFFF && alpha == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i colours = _mm_or_si128(sp, opaque);
        const __m128i low = blendLanes(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(colours, zero),
                                       _mm_unpacklo_epi8(dp, zero), mod);
        const __m128i high = blendLanes(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(colours, zero),
                                        _mm_unpackhi_epi8(dp, zero), mod);
        // Lanes are already at most 255, so packing only narrows them, pixels 0 and 1 from low, 2
        // and 3 from high.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(low, high));
    }
    // For n = 10 this is 8, and the caller blends the last two pixels singly.
    return i;
}
#else
// Returning 0 makes the caller's loop start at the first column.
int blendRow(const std::uint32_t*, std::uint32_t*, int, std::uint32_t) { return 0; }
#endif

}  // namespace

// Nothing is clipped here: the span must lie inside dst, and the equally large area at fromX,
// fromY inside src.
void blendOnto(const SDL_Surface& src, int fromX, int fromY, SDL_Surface& dst, PixelSpan to, std::uint8_t alpha) {
    for (int row = 0; row < to.h; ++row) {
        // Pitch counts bytes, so the row is found on a byte pointer before fromX steps in pixels.
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src.pixels) +
                                                                static_cast<std::ptrdiff_t>(fromY + row) * src.pitch) +
                        fromX;
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst.pixels) +
                                                   static_cast<std::ptrdiff_t>(to.y + row) * dst.pitch) +
                  to.x;
        for (int col = blendRow(s, d, to.w, alpha); col < to.w; ++col) d[col] = blendPixel(s[col], d[col], alpha);
    }
}

void compositeOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // With x = -3 and a source 10 wide, columns 0 to 6 are drawn from source columns 3 to 9. A
    // source wholly outside leaves an empty range, and the loops do nothing.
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
