#pragma once

#include <cstdint>

struct SDL_Surface;

namespace gelhold {

// Lays `src` over `dst` with its upper-left corner at (x, y), both 32-bit
// ARGB with straight (not premultiplied) alpha, clipped to `dst`. Unlike
// SDL's own blending this keeps colours right over transparent pixels, so
// glyph edges composed on a clear surface do not darken.
void compositeOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y);

// A rectangle of pixels, by its upper-left corner and size.
struct PixelSpan {
    int x = 0, y = 0, w = 0, h = 0;
};

// Blends the to.w × to.h pixels of `src` from (fromX, fromY) onto `dst` at
// (to.x, to.y), both 32-bit ARGB (or XRGB for `dst`) and both rectangles
// inside their surfaces,
// the source's alpha scaled by `alpha`: each channel becomes
// (s·a + d·(255 − a)) / 255, rounded, and so does the alpha, as if the
// source's were 255. That is SDL's blend mode, exactly rounded, four pixels
// at a time: SDL's own blitter does one, and full redraws of translucent
// panels spend most of their time in it.
void blendOnto(const SDL_Surface& src, int fromX, int fromY, SDL_Surface& dst, PixelSpan to, std::uint8_t alpha);

}  // namespace gelhold
