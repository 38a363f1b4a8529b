#pragma once

namespace gelhold {

// What a renderer draws pictures from: textures on a GPU; on a software
// renderer the rasters themselves (surfaces), since copying one into a
// texture clears a buffer of its size and copies every pixel, which costs
// about as much as drawing it.
enum class PictureKind { Textures, Surfaces };

}  // namespace gelhold
