#pragma once

#include "framework/services/SpriteCatalog.h"
#include "framework/platform/TextureCache.h"

namespace gelhold {

// Sprite sizes as the renderer would draw them at their own size, read from
// the pictures' headers: learning a size does not rasterise the picture.
class SdlSpriteCatalog : public SpriteCatalog {
public:
    explicit SdlSpriteCatalog(TextureCache& textures) : textures_(textures) {}
    std::optional<Vec2> size(const std::string& sprite) override;

private:
    TextureCache& textures_;
};

}  // namespace gelhold
