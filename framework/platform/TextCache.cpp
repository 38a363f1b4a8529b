#include "framework/platform/TextCache.h"

#include <SDL.h>

#include "framework/platform/PlatformError.h"
#include "framework/platform/TextRasteriser.h"

namespace gelhold {

const TextCache::Entry& TextCache::get(const TextKey& key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) found = entries_.emplace(key, make(key)).first;
    found->second.lastUsed = frame_;
    return found->second;
}

TextCache::Entry TextCache::make(const TextKey& key) {
    ++rasterisations_;
    RasterisedText raster = rasteriseText(key, fonts_);
    Entry entry;
    if (!raster.surface) return entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, raster.surface.get()));
    if (!entry.texture) throwSdlError("无法为文字创建纹理");
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.width = raster.surface->w;
    entry.height = raster.surface->h;
    entry.padding = raster.padding;
    return entry;
}

void TextCache::endFrame() {
    std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastUsed >= kKeepFrames; });
    ++frame_;
}

}  // namespace gelhold
