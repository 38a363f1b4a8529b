/*
 * Answers a request for a sprite from the cheapest place that has it: the textures in memory, the
 * path's scratch texture, the disk cache, and last the picture file. Both find() overloads fetch
 * the path's Source, which remembers its file, own size and failures, and most requests then pass
 * to lookup(), where steady() decides between a cached texture and a scratch one. steadyRaster()
 * or rasterise() gives the pixels, upload() wraps them, and keep() or keepScratch() takes
 * ownership. Textures pushed out wait in retired_ until endFrame(), which also advances the frame
 * count that steady() compares against.
 */
#include "framework/platform/TextureCache.h"

#include <algorithm>
#include <functional>

#include <SDL.h>
#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/platform/ImageLibrary.h"

namespace gelhold {

namespace {

// How many recent new sizes a path remembers, to tell a steady size from a passing one.
constexpr std::size_t kRememberedSizes = 8;

// Many pictures carry an alpha channel that is opaque everywhere (every SVG
// does); drawing those without blending is several times cheaper.
bool hasTransparency(const SDL_Surface& argb) {
    // Reads the top byte of each 32-bit pixel, so the surface must be ARGB8888. Rows are found
    // through the pitch because they may be padded beyond the width. The first pixel that is not
    // opaque ends the search; only an opaque picture is read to the end.
    for (int y = 0; y < argb.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * argb.pitch);
        for (int x = 0; x < argb.w; ++x)
            if ((row[x] >> 24) != 0xFF) return true;
    }
    return false;
}

// Raise it when the game's own drawing of rasters (the stretching of SVGs,
// the scaling of other pictures) changes what they look like.
constexpr std::uint32_t kOwnDrawing = 1;

RasterCache::Drawer spriteDrawer() {
    const std::shared_ptr<const ImageLibrary> images = ImageLibrary::shared();
    return {images->versions(), images->files()};
}

constexpr RasterCache::Shelf kSpriteShelf{"sprites", kOwnDrawing, &spriteDrawer};

std::size_t bytesOf(const TextureCache::Sprite& s) {
    // Four bytes per pixel, widened before multiplying so that large sides do not overflow int:
    // 1920 × 1080 counts as 8,294,400 bytes.
    return static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
}

}  // namespace

bool TextureCache::Source::scratchHolds(SpriteSource::Size size) const {
    return scratch && scratch->sprite.width == size.width && scratch->sprite.height == size.height;
}

std::size_t TextureCache::KeyHash::operator()(const Key& k) const noexcept {
    // Width goes in the high half and height in the low half, so 64 × 32 and 32 × 64 give
    // different values.
    const std::size_t size = static_cast<std::size_t>(static_cast<unsigned>(k.width)) << 32 ^ static_cast<unsigned>(k.height);
    return std::hash<std::string>{}(k.path) ^ (std::hash<std::size_t>{}(size) + 0x9e3779b97f4a7c15ull);
}

TextureCache::TextureCache(SDL_Renderer* renderer, const std::filesystem::path& rasterCache, std::size_t budgetBytes,
                           PictureKind pictures)
    : renderer_(renderer), disk_(rasterCache, kSpriteShelf), budget_(budgetBytes), pictures_(pictures) {}

TextureCache::~TextureCache() = default;

const TextureCache::Sprite* TextureCache::find(const std::string& path) {
    Source& s = source(path);
    if (!s.file || s.failed) return nullptr;
    if (s.own) return lookup(path, s, *s.own);
    // Only decoding tells this picture's size; the decoded raster is the sprite at its own size.
    std::optional<Raster> raster = steadyRaster(s, std::nullopt);
    if (!raster) return nullptr;
    // Must be set before the raster is moved into upload(), as the key for keep() is built from
    // it. From here on the path goes through lookup() like one whose header told its size.
    s.own = SpriteSource::Size{raster->surface->w, raster->surface->h};
    // This branch bypasses steady(), so it has to record the first showing itself; otherwise the
    // next size asked for would pass as the path's first.
    s.shown = true;
    std::optional<Texture> texture = upload(std::make_shared<const Raster>(std::move(*raster)), s);
    return texture ? keep({path, s.own->width, s.own->height}, std::move(*texture)) : nullptr;
}

const TextureCache::Sprite* TextureCache::find(const std::string& path, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    // One side over the limit is enough: a request for 9000 × 100 gets the sprite at its own size,
    // and the caller has to scale it.
    if (pixelWidth > kLargestSide || pixelHeight > kLargestSide) return find(path);
    if (const Sprite* hit = cached({path, pixelWidth, pixelHeight})) return hit;
    Source& s = source(path);
    if (!s.file || s.failed) return nullptr;
    return lookup(path, s, {pixelWidth, pixelHeight});
}

std::optional<SpriteSource::Size> TextureCache::size(const std::string& path) {
    Source& s = source(path);
    // When the header did not tell the size, find() decodes the picture and fills in own through
    // the same map entry, which s still refers to.
    if (!s.own && s.file && find(path) == nullptr) return std::nullopt;
    return s.file ? s.own : std::nullopt;
}

void TextureCache::endFrame() {
    retired_.clear();
    // Sizes recorded in the frame that just ended now count as asked for earlier.
    ++frame_;
}

TextureCache::Source& TextureCache::source(const std::string& path) {
    auto found = sources_.find(path);
    if (found != sources_.end()) return found->second;
    Source s;
    // A path without a usable file is stored as well, with a null file, so it is not looked for
    // again on every draw.
    s.file = SpriteSource::open(path);
    if (s.file) s.own = s.file->declaredSize();
    return sources_.emplace(path, std::move(s)).first->second;
}

const TextureCache::Sprite* TextureCache::lookup(const std::string& path, Source& s, SpriteSource::Size size) {
    const Key key{path, size.width, size.height};
    if (const Sprite* hit = cached(key)) return hit;
    // Several draws at the same new size within one frame share the scratch texture. Without the
    // frame check a size that stays would be answered here for good and never reach the cache.
    if (s.scratchHolds(size) && s.scratchFrame == frame_) return &s.scratch->sprite;
    if (!steady(s, size)) {
        // A passing size skips the disk cache in both directions: it is neither looked up nor
        // written.
        std::optional<Raster> raster = rasterise(s, size);
        return raster ? keepScratch(s, size, std::move(*raster)) : nullptr;
    }
    if (s.scratchHolds(size)) {
        // Asked for again a frame later: the scratch texture becomes a cached one.
        disk_.store(diskKey(s, size), *s.scratchImage->surface, s.scratchImage->translucent);
        // Dropped only after the disk write above has read it. When sprites are drawn from
        // surfaces, the texture holds its own share of the raster, so the pixels survive this.
        s.scratchImage.reset();
        Texture texture = std::move(*s.scratch);
        s.scratch.reset();
        return keep(key, std::move(texture));
    }
    // Reached by a steady size that has no scratch texture: the path's first, its own, or one
    // asked for earlier whose scratch was since replaced.
    std::optional<Raster> raster = steadyRaster(s, size);
    if (!raster) return nullptr;
    std::optional<Texture> texture = upload(std::make_shared<const Raster>(std::move(*raster)), s);
    return texture ? keep(key, std::move(*texture)) : nullptr;
}

// From the disk cache, else drawn and put there for the next run.
std::optional<TextureCache::Raster> TextureCache::steadyRaster(Source& s, std::optional<SpriteSource::Size> size) {
    const RasterCache::Key key = diskKey(s, size);
    if (std::optional<Raster> kept = disk_.load(key)) return kept;
    std::optional<Raster> raster = rasterise(s, size);
    if (raster) disk_.store(key, *raster->surface, raster->translucent);
    return raster;
}

const TextureCache::Sprite* TextureCache::cached(const Key& key) {
    const auto found = textures_.find(key);
    if (found == textures_.end()) return nullptr;
    // Moves the key to the front without copying it; splice keeps list iterators valid, so the
    // stored use still points at the right node.
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return &found->second.texture.sprite;
}

const TextureCache::Sprite* TextureCache::keep(const Key& key, Texture texture) {
    uses_.push_front(key);
    bytes_ += bytesOf(texture.sprite);
    Cached& c = textures_[key];
    c = Cached{std::move(texture), uses_.begin()};
    // The new entry is at the front of uses_ and eviction leaves at least one entry, so c survives
    // this call.
    evictBeyondBudget();
    return &c.texture.sprite;
}

const TextureCache::Sprite* TextureCache::keepScratch(Source& s, SpriteSource::Size size, Raster raster) {
    auto image = std::make_shared<const Raster>(std::move(raster));
    // Uploaded before the old scratch is touched, so a failure leaves the Source's scratch fields
    // consistent.
    std::optional<Texture> texture = upload(image, s);
    if (!texture) return nullptr;
    if (s.scratch) retired_.push_back(std::move(*s.scratch));
    s.scratch = std::make_unique<Texture>(std::move(*texture));
    s.scratchImage = std::move(image);
    s.scratchFrame = frame_;
    s.asked.emplace_back(size, frame_);
    if (s.asked.size() > kRememberedSizes) s.asked.pop_front();
    return &s.scratch->sprite;
}

// Steady: the path's first size, its own size, or a size asked for in an earlier frame.
bool TextureCache::steady(Source& s, SpriteSource::Size size) {
    if (!s.shown) {
        s.shown = true;
        return true;
    }
    // The frame comparison below keeps sizes alternating within one frame from counting as steady.
    // If A is asked for in frame 10 and B in frame 11, A asked for again in frame 12 is steady,
    // since 10 < 12, even though the scratch then holds B.
    if (s.own == size || s.scratchHolds(size)) return true;
    return std::any_of(s.asked.begin(), s.asked.end(),
                       [&](const auto& asked) { return asked.first == size && asked.second < frame_; });
}

std::optional<TextureCache::Raster> TextureCache::rasterise(Source& s, std::optional<SpriteSource::Size> size) {
    ++rasterisations_;
    SurfacePtr image = s.file->rasterise(size);
    if (!image) {
        // Both find() overloads check this before drawing, so a broken picture is decoded and
        // logged once, not every frame.
        s.failed = true;
        Log::write(fmt::format("无法读取图片 {}（{}）", s.file->file().string(), SDL_GetError()));
        return std::nullopt;
    }
    const bool translucent = hasTransparency(*image);
    return Raster{nullptr, std::move(image), translucent};
}

std::optional<TextureCache::Texture> TextureCache::upload(std::shared_ptr<const Raster> raster, Source& s) {
    Texture t;
    if (pictures_ == PictureKind::Surfaces) {
        // The sprite points into the raster, so the Texture keeps a share of it. Moving the
        // Texture leaves the surface where it is.
        t.sprite = {nullptr, raster->surface.get(), raster->surface->w, raster->surface->h, raster->translucent};
        t.raster = std::move(raster);
        return t;
    }
    t.texture.reset(SDL_CreateTextureFromSurface(renderer_, raster->surface.get()));
    if (!t.texture) {
        s.failed = true;
        Log::write(fmt::format("无法为图片 {} 创建纹理（{}）", s.file->file().string(), SDL_GetError()));
        return std::nullopt;
    }
    // Drawn 1:1 this never filters; callers that still scale a sprite get a smooth result.
    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
    t.sprite = {t.texture.get(), nullptr, raster->surface->w, raster->surface->h, raster->translucent};
    return t;
}

RasterCache::Key TextureCache::diskKey(const Source& s, std::optional<SpriteSource::Size> size) const {
    // 0 × 0 stands for a picture whose own size is not known until it is decoded. The content
    // hash, not the path, identifies the picture, so an edited file gets a new key.
    return {s.file->contentHash(), s.file->byteCount(), size ? size->width : 0, size ? size->height : 0};
}

void TextureCache::evictBeyondBudget() {
    // The newest texture stays even when it alone exceeds the budget: one of 8192 × 8192 takes 256
    // MiB and remains as the only entry under the default 96 MiB.
    while (bytes_ > budget_ && uses_.size() > 1) {
        const auto found = textures_.find(uses_.back());
        bytes_ -= bytesOf(found->second.texture.sprite);
        retired_.push_back(std::move(found->second.texture));
        textures_.erase(found);
        uses_.pop_back();
    }
}

}  // namespace gelhold
