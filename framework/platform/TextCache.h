#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "framework/platform/FontLibrary.h"
#include "framework/platform/PictureKind.h"
#include "framework/platform/RasterCache.h"
#include "framework/platform/SdlHandles.h"
#include "framework/platform/TextKey.h"

namespace gelhold {

// Rendered labels, so that text that did not change is neither laid out nor
// rasterised again. An entry not drawn for a while is dropped.
//
// What the first frames of a run draw (the title page) is also kept on
// disk, so that the next start copies those labels instead of opening the
// font at each size and rasterising: most of what a start would spend on
// text. Later labels are not, as many change from moment to moment (a
// count, a timer) and would only fill the disk.
class TextCache {
public:
    // What a label is drawn from: its texture, or on a software renderer its
    // raster itself; neither when the text shows nothing.
    struct Entry {
        TexturePtr texture;
        RasterCache::Raster raster;
        int width = 0;
        int height = 0;
        int padding = 0;
        long lastUsed = 0;
    };

    static constexpr long kKeepFrames = 120;
    // Frames from the start whose labels are kept on disk.
    static constexpr long kStartFrames = 4;

    // An empty rasterCache keeps nothing on disk.
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts,
              const std::filesystem::path& rasterCache = RasterCache::directory(),
              PictureKind pictures = PictureKind::Textures);

    // The texture for a label, rasterised when it is not cached.
    const Entry& get(const TextKey& key);
    // Ends a frame: drops what no frame has drawn for kKeepFrames frames.
    void endFrame();

    // How many times text was laid out and rasterised since the start.
    std::size_t rasterisations() const { return rasterisations_; }
    std::size_t size() const { return entries_.size(); }

private:
    Entry make(const TextKey& key);
    Entry entryOf(RasterCache::Raster raster, int padding) const;
    RasterCache::Key diskKey(const TextKey& key) const;
    static std::uint64_t drawingHash(const FontLibrary& fonts);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    PictureKind pictures_;
    RasterCache disk_;
    std::uint64_t drawing_;  // drawingHash, the same for every label
    std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
    long frame_ = 0;
    std::size_t rasterisations_ = 0;
};

}  // namespace gelhold
