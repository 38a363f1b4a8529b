/*
 * Answers sprite sizes from the texture cache, as floats; an empty name or one without a known
 * size gives no value.
 */
#include "framework/platform/SdlSpriteCatalog.h"

namespace gelhold {

std::optional<Vec2> SdlSpriteCatalog::size(const std::string& sprite) {
    if (sprite.empty()) return std::nullopt;
    const std::optional<SpriteSource::Size> s = textures_.size(sprite);
    if (!s) return std::nullopt;
    return Vec2{static_cast<float>(s->width), static_cast<float>(s->height)};
}

}  // namespace gelhold
