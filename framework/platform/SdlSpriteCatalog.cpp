#include "framework/platform/SdlSpriteCatalog.h"

namespace gelhold {

std::optional<Vec2> SdlSpriteCatalog::size(const std::string& sprite) {
    if (sprite.empty()) return std::nullopt;
    const TextureCache::Sprite* s = textures_.find(sprite);
    if (s == nullptr) return std::nullopt;
    return Vec2{static_cast<float>(s->width), static_cast<float>(s->height)};
}

}  // namespace gelhold
