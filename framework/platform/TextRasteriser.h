#pragma once

#include "framework/platform/FontLibrary.h"
#include "framework/platform/SdlHandles.h"
#include "framework/platform/TextKey.h"

namespace gelhold {

// A label's pixels: lines laid out and aligned inside the block, every run in
// its colour, the outline under the glyphs. The glyphs sit `padding` pixels
// in from the top and left (the outline's room).
struct RasterisedText {
    SurfacePtr surface;
    int padding = 0;
};

// Empty surface for text that shows nothing (empty, or only blanks). With a
// fit width, the text keeps to its own lines at the largest size up to the
// key's at which the widest fits.
RasterisedText rasteriseText(const TextKey& key, FontLibrary& fonts);

}  // namespace gelhold
