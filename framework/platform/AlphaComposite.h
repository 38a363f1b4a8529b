#pragma once

struct SDL_Surface;

namespace gelhold {

// Lays `src` over `dst` with its upper-left corner at (x, y), both 32-bit
// ARGB with straight (not premultiplied) alpha, clipped to `dst`. Unlike
// SDL's own blending this keeps colours right over transparent pixels, so
// glyph edges composed on a clear surface do not darken.
void compositeOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y);

}  // namespace gelhold
