#include "framework/platform/TextureCache.h"

#include <iostream>

#include <SDL.h>
#include <SDL_image.h>

#include "framework/PackagedResources.h"

namespace gelhold {

const TextureCache::Sprite* TextureCache::find(const std::string& path) {
    auto found = entries_.find(path);
    if (found == entries_.end()) found = entries_.emplace(path, load(path)).first;
    return found->second.texture ? &found->second.sprite : nullptr;
}

TextureCache::Entry TextureCache::load(const std::string& path) const {
    Entry entry;
    const std::filesystem::path file = PackagedResources::locate(path);
    if (file.empty()) {
        std::cerr << "gelhold: 找不到图片“" << path << "”\n";
        return entry;
    }
    const SurfacePtr image(IMG_Load(file.string().c_str()));
    if (!image) {
        std::cerr << "gelhold: 无法读取图片 " << file.string() << "（" << IMG_GetError() << "）\n";
        return entry;
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, image.get()));
    if (!entry.texture) {
        std::cerr << "gelhold: 无法为图片 " << file.string() << " 创建纹理（" << SDL_GetError() << "）\n";
        return entry;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    const bool translucent = image->format->Amask != 0 || SDL_HasColorKey(image.get()) == SDL_TRUE;
    entry.sprite = {entry.texture.get(), image->w, image->h, translucent};
    return entry;
}

}  // namespace gelhold
