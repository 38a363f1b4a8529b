#pragma once

#include "framework/services/SpriteCatalog.h"
#include "framework/platform/TextureCache.h"

namespace gelhold {

// Sprite sizes as the renderer will draw them: the decoded textures' own.
class SdlSpriteCatalog : public SpriteCatalog {
public:
    explicit SdlSpriteCatalog(TextureCache& textures) : textures_(textures) {}
    std::optional<Vec2> size(const std::string& sprite) override;

private:
    TextureCache& textures_;
};

}  // namespace gelhold
