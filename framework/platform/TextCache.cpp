#include "framework/platform/TextCache.h"

#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "framework/core/Fnv1a.h"
#include "framework/platform/LineBreaker.h"
#include "framework/platform/PlatformError.h"
#include "framework/platform/TextRasteriser.h"
#include "framework/platform/TtfLibrary.h"

namespace gelhold {

namespace {

// Raise it when the game's own drawing of text (outlines, alignment, the
// fitting of sizes) changes what a label looks like.
constexpr std::uint32_t kOwnTextDrawing = 1;

RasterCache::Drawer textDrawer() {
    const std::shared_ptr<const TtfLibrary> ttf = TtfLibrary::shared();
    return {ttf->versions(), ttf->files()};
}

constexpr RasterCache::Shelf kTextShelf{"texts", kOwnTextDrawing, &textDrawer};

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, const std::filesystem::path& rasterCache,
                     PictureKind pictures)
    : renderer_(renderer),
      fonts_(fonts),
      pictures_(pictures),
      disk_(rasterCache, kTextShelf),
      drawing_(drawingHash(fonts)) {}

const TextCache::Entry& TextCache::get(const TextKey& key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) found = entries_.emplace(key, make(key)).first;
    found->second.lastUsed = frame_;
    return found->second;
}

// A label's raster is padded by its outline on every side, so the key alone
// says the padding of one read back.
TextCache::Entry TextCache::make(const TextKey& key) {
    const bool startingUp = frame_ < kStartFrames;
    const RasterCache::Key onDisk = startingUp ? diskKey(key) : RasterCache::Key{};
    if (startingUp) {
        if (std::optional<RasterCache::Raster> kept = disk_.load(onDisk)) return entryOf(std::move(*kept), key.outlinePixels);
    }
    ++rasterisations_;
    RasterisedText raster = rasteriseText(key, fonts_);
    if (!raster.surface) return {};
    if (startingUp) disk_.store(onDisk, *raster.surface, true);
    return entryOf(RasterCache::Raster{nullptr, std::move(raster.surface), true}, raster.padding);
}

TextCache::Entry TextCache::entryOf(RasterCache::Raster raster, int padding) const {
    Entry entry;
    entry.width = raster.surface->w;
    entry.height = raster.surface->h;
    entry.padding = padding;
    if (pictures_ == PictureKind::Surfaces) {
        entry.raster = std::move(raster);
        return entry;
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, raster.surface.get()));
    if (!entry.texture) throwSdlError("无法为文字创建纹理");
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    return entry;
}

// Everything a label's pixels depend on besides its key and the libraries
// that draw it (which the shelf follows): the font file, and the rules that
// break its lines.
std::uint64_t TextCache::drawingHash(const FontLibrary& fonts) {
    return fnv1a(fmt::format("{:x} {}", fonts.identity(), lineBreakingVersion()));
}

RasterCache::Key TextCache::diskKey(const TextKey& key) const {
    const std::string fields = fmt::format("{} {:x} {} {} {} {} {:x} {}", key.pixelSize, key.rgb,
                                           static_cast<int>(key.alignment), key.wrapWidth, key.fitWidth,
                                           key.richText ? 1 : 0, key.outlineRgba, key.outlinePixels);
    return {fnv1a(key.text, fnv1a(fields, drawing_)), key.text.size(), 0, 0};
}

void TextCache::endFrame() {
    std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastUsed >= kKeepFrames; });
    ++frame_;
}

}  // namespace gelhold
