#include "framework/platform/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/storage/PackagedResources.h"

namespace gelhold {

namespace {

// Many pictures carry an alpha channel that is opaque everywhere (every SVG
// does); drawing those without blending is several times cheaper.
bool hasTransparency(const SDL_Surface& argb) {
    for (int y = 0; y < argb.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * argb.pitch);
        for (int x = 0; x < argb.w; ++x)
            if ((row[x] >> 24) != 0xFF) return true;
    }
    return false;
}

}  // namespace

const TextureCache::Sprite* TextureCache::find(const std::string& path) {
    auto found = entries_.find(path);
    if (found == entries_.end()) found = entries_.emplace(path, load(path)).first;
    return found->second.texture ? &found->second.sprite : nullptr;
}

TextureCache::Entry TextureCache::load(const std::string& path) const {
    Entry entry;
    const std::filesystem::path file = PackagedResources::locate(path);
    if (file.empty()) {
        Log::write(fmt::format("找不到图片“{}”", path));
        return entry;
    }
    const SurfacePtr decoded(IMG_Load(file.string().c_str()));
    // Textures in the format of the frame itself are copied, not converted, on every draw.
    const SurfacePtr image(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!image) {
        Log::write(fmt::format("无法读取图片 {}（{}）", file.string(), IMG_GetError()));
        return entry;
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, image.get()));
    if (!entry.texture) {
        Log::write(fmt::format("无法为图片 {} 创建纹理（{}）", file.string(), SDL_GetError()));
        return entry;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.sprite = {entry.texture.get(), image->w, image->h, hasTransparency(*image)};
    return entry;
}

}  // namespace gelhold
