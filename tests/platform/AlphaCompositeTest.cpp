#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <SDL.h>

#include "framework/platform/AlphaComposite.h"
#include "framework/platform/SdlHandles.h"

namespace gelhold {
namespace {

std::uint32_t& at(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
}

SurfacePtr surface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// One row per source alpha, 0 to 255, in a width that leaves a few pixels
// past the last group of four; colours that differ from pixel to pixel.
struct Rows {
    SurfacePtr src = surface(21, 256), dst = surface(21, 256);
    Rows() {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 21; ++x) {
                const auto c = static_cast<std::uint32_t>(x * 37 + y * 11);
                at(*src, x, y) = static_cast<std::uint32_t>(y) << 24 | (c * 0x9E3779B1u & 0xFFFFFF);
                at(*dst, x, y) = (0x10203040u + c * 0x85EBCA6Bu) | (x % 2 == 0 ? 0xFF000000u : 0);
            }
    }
};

int channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

// Every channel is (s·a + d·(255 − a)) / 255 rounded, the alpha as if the
// source's were 255, whatever the alpha, its scale and the pixel's place
// in a row.
TEST(BlendOnto, EveryChannelIsTheRoundedBlend) {
    for (const int mod : {0, 1, 77, 128, 254, 255}) {
        Rows rows;
        const SurfacePtr before = surface(21, 256);
        SDL_SetSurfaceBlendMode(rows.dst.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(rows.dst.get(), nullptr, before.get(), nullptr);
        blendOnto(*rows.src, 0, 0, *rows.dst, {0, 0, 21, 256}, static_cast<std::uint8_t>(mod));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 21; ++x) {
                const std::uint32_t s = at(*rows.src, x, y), d = at(*before, x, y), got = at(*rows.dst, x, y);
                const double a = std::round(y * mod / 255.0);
                for (const int shift : {0, 8, 16, 24}) {
                    const int sc = shift == 24 ? 255 : channel(s, shift);
                    const int want = static_cast<int>(std::round((sc * a + channel(d, shift) * (255 - a)) / 255));
                    ASSERT_EQ(channel(got, shift), want) << "alpha " << y << ", scale " << mod << ", pixel " << x
                                                         << ", channel at bit " << shift;
                }
            }
    }
}

// The same picture as SDL's own blitter makes, to its rounding.
TEST(BlendOnto, MatchesSdlsBlendModeWithinItsRounding) {
    for (const int mod : {255, 160}) {
        Rows ours, sdls;
        blendOnto(*ours.src, 0, 0, *ours.dst, {0, 0, 21, 256}, static_cast<std::uint8_t>(mod));
        SDL_SetSurfaceBlendMode(sdls.src.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(sdls.src.get(), static_cast<Uint8>(mod));
        SDL_BlitSurface(sdls.src.get(), nullptr, sdls.dst.get(), nullptr);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 21; ++x)
                for (const int shift : {0, 8, 16})
                    ASSERT_LE(std::abs(channel(at(*ours.dst, x, y), shift) - channel(at(*sdls.dst, x, y), shift)), 3)
                        << "alpha " << y << ", scale " << mod << ", pixel " << x << ", channel at bit " << shift;
    }
}

// A part of the source lands where it is sent, and nothing around it changes.
TEST(BlendOnto, OnlyTheRectangleAskedForChanges) {
    const SurfacePtr src = surface(8, 8), dst = surface(16, 16);
    SDL_FillRect(src.get(), nullptr, 0xFFFF0000);
    at(*src, 2, 3) = 0xFF00FF00;
    SDL_FillRect(dst.get(), nullptr, 0xFF0000FF);
    blendOnto(*src, 2, 3, *dst, {9, 11, 5, 2}, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 9 && x < 14 && y >= 11 && y < 13;
            const std::uint32_t want = x == 9 && y == 11 ? 0xFF00FF00u : inside ? 0xFFFF0000u : 0xFF0000FFu;
            ASSERT_EQ(at(*dst, x, y), want) << x << ", " << y;
        }
}

}  // namespace
}  // namespace gelhold
