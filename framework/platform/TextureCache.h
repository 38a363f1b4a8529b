#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/platform/PictureKind.h"
#include "framework/platform/RasterCache.h"
#include "framework/platform/SdlHandles.h"
#include "framework/platform/SpriteSource.h"

namespace gelhold {

// Sprite textures by resource path ("首页/星星" → a PNG or SVG file under the
// resource directory) and pixel size, made on first use. A path with no
// usable file is reported once in the log and then just draws nothing.
//
// Each size a sprite is shown at is its own texture, so that drawing is a
// 1:1 copy and SVGs are drawn sharp at that size. The textures stay while
// they fit in a budget of bytes, the least recently used going first, and
// those worth keeping are also kept on disk (RasterCache) for the next run.
//
// On a software renderer a sprite is drawn from its raster itself
// (PictureKind::Surfaces), for a raster from the disk cache straight from
// the cache file's mapping: for a full-screen background a texture would
// cost more than drawing it.
//
// A sprite tweened in size asks for a new size every frame. Caching each of
// those would push out textures that are still in use (and write files no
// run will read), so a size is only cached once it proves steady: when its
// path is shown for the first time, or when the same size is asked for
// again in a later frame. Until then it lives in one scratch texture per
// path, replaced by the path's next new size; a tween thus costs one
// texture, and its final size is cached as soon as it stays.
class TextureCache {
public:
    // Exactly one of texture and surface, as the cache makes them.
    struct Sprite {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        int width = 0;
        int height = 0;
        bool translucent = false;
    };

    // A full-canvas background is 9 MB: room for those of every screen and the sprites of several.
    static constexpr std::size_t kDefaultBudget = std::size_t{96} << 20;
    // Longer sides than this are not rasterised: find(path, w, h) gives the sprite at its own size.
    static constexpr int kLargestSide = 8192;

    explicit TextureCache(SDL_Renderer* renderer, const std::filesystem::path& rasterCache = RasterCache::directory(),
                          std::size_t budgetBytes = kDefaultBudget, PictureKind pictures = PictureKind::Textures);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite at its own size; nullptr when there is no such sprite.
    const Sprite* find(const std::string& path);
    // The sprite at exactly pixelWidth × pixelHeight, so that drawing it is a
    // 1:1 copy; nullptr when there is no such sprite or the size is empty.
    // The pointers both give stay valid until the next endFrame().
    const Sprite* find(const std::string& path, int pixelWidth, int pixelHeight);
    // The sprite's own size, from its file's header when that tells; nullopt when there is no such sprite.
    std::optional<SpriteSource::Size> size(const std::string& path);

    // Call once a frame, after its last draw: textures pushed out during the frame are freed here.
    void endFrame();

    // What its sprites are drawn from.
    PictureKind pictures() const { return pictures_; }
    // Bytes of the cached textures (the scratch textures of tweened sprites aside).
    std::size_t cachedBytes() const { return bytes_; }
    // How many rasters were drawn from their pictures rather than read from the disk cache.
    std::size_t rasterisations() const { return rasterisations_; }

private:
    struct Key {
        std::string path;
        int width = 0;
        int height = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    using Raster = RasterCache::Raster;
    // A sprite and what it is drawn from: a texture, or the raster itself.
    struct Texture {
        TexturePtr texture;
        std::shared_ptr<const Raster> raster;
        Sprite sprite;
    };
    struct Cached {
        Texture texture;
        std::list<Key>::iterator use;
    };
    struct Source {
        std::unique_ptr<SpriteSource> file;  // nullptr: there is no such sprite
        bool shown = false;
        bool failed = false;  // a raster of it could not be made; said once
        // The header's size, or the decoded one when the header does not tell.
        std::optional<SpriteSource::Size> own;
        std::unique_ptr<Texture> scratch;
        std::shared_ptr<const Raster> scratchImage;  // kept to go to the disk cache if the size proves steady
        long scratchFrame = 0;
        // New sizes asked for lately, with the frame that first asked.
        std::deque<std::pair<SpriteSource::Size, long>> asked;

        bool scratchHolds(SpriteSource::Size size) const;
    };


    Source& source(const std::string& path);
    const Sprite* lookup(const std::string& path, Source& s, SpriteSource::Size size);
    const Sprite* cached(const Key& key);
    const Sprite* keep(const Key& key, Texture texture);
    const Sprite* keepScratch(Source& s, SpriteSource::Size size, Raster raster);
    bool steady(Source& s, SpriteSource::Size size);
    std::optional<Raster> steadyRaster(Source& s, std::optional<SpriteSource::Size> size);
    std::optional<Raster> rasterise(Source& s, std::optional<SpriteSource::Size> size);
    std::optional<Texture> upload(std::shared_ptr<const Raster> raster, Source& s);
    RasterCache::Key diskKey(const Source& s, std::optional<SpriteSource::Size> size) const;
    void evictBeyondBudget();

    SDL_Renderer* renderer_;
    RasterCache disk_;
    std::size_t budget_;
    PictureKind pictures_;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_map<Key, Cached, KeyHash> textures_;
    std::list<Key> uses_;  // most recent first
    std::vector<Texture> retired_;
    std::size_t bytes_ = 0;
    std::size_t rasterisations_ = 0;
    long frame_ = 0;
};

}  // namespace gelhold
