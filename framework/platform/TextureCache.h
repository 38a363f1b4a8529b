#pragma once

#include <string>
#include <unordered_map>

#include "framework/platform/SdlHandles.h"

namespace gelhold {

// Sprite textures by resource path ("首页/星星" → a PNG or SVG file under the
// resource directory), decoded on first use and kept. A path with no usable
// file is reported once in the log and then just draws nothing.
class TextureCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool translucent = false;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // nullptr when there is no such sprite.
    const Sprite* find(const std::string& path);

private:
    struct Entry {
        TexturePtr texture;
        Sprite sprite;
    };
    Entry load(const std::string& path) const;

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace gelhold
