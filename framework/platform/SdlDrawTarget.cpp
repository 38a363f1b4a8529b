#include "framework/platform/SdlDrawTarget.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "framework/platform/FontLibrary.h"
#include "framework/platform/TextCache.h"
#include "framework/platform/TextureCache.h"
#include "framework/platform/Triangulation.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"

namespace gelhold {

namespace {

constexpr int kLargestFontPixels = 1024;

Uint8 byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint32_t packRgb(Color c) {
    return static_cast<std::uint32_t>(byte(c.r)) << 16 | static_cast<std::uint32_t>(byte(c.g)) << 8 | byte(c.b);
}

std::uint32_t packRgba(Color c) { return packRgb(c) << 8 | byte(c.a); }

SDL_FRect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// The part of the picture a filled image shows: the left part of a
// horizontal fill, the bottom part of a vertical one (source rows run down).
void cropForFill(const Image& image, SDL_FRect& source, PixelRect& dest) {
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == Image::Fill::Horizontal) {
        source.w *= f;
        dest.w *= f;
    } else if (image.fill == Image::Fill::Vertical) {
        source.y += source.h * (1 - f);
        source.h *= f;
        dest.y += dest.h * (1 - f);
        dest.h *= f;
    }
}

// The largest rectangle of the sprite's aspect inside `area`, centred.
PixelRect fitAspect(const PixelRect& area, float spriteWidth, float spriteHeight) {
    if (spriteWidth <= 0 || spriteHeight <= 0 || area.w <= 0 || area.h <= 0) return area;
    const float s = std::min(area.w / spriteWidth, area.h / spriteHeight);
    const float w = spriteWidth * s, h = spriteHeight * s;
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

// Where a block of w × h pixels goes in a label's rectangle.
SDL_Point anchorBlock(TextAnchor alignment, const PixelRect& area, int w, int h) {
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float x = column == 0 ? area.x : column == 1 ? area.x + (area.w - static_cast<float>(w)) / 2 : area.x + area.w - static_cast<float>(w);
    const float y = row == 0 ? area.y : row == 1 ? area.y + (area.h - static_cast<float>(h)) / 2 : area.y + area.h - static_cast<float>(h);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, TextureCache& textures, const std::filesystem::path& fontFile)
    : renderer_(renderer),
      textures_(textures),
      fonts_(std::make_unique<FontLibrary>(fontFile)),
      texts_(std::make_unique<TextCache>(renderer, *fonts_)) {}

SdlDrawTarget::~SdlDrawTarget() = default;

std::size_t SdlDrawTarget::textRasterisations() const { return texts_->rasterisations(); }
std::size_t SdlDrawTarget::cachedTexts() const { return texts_->size(); }

void SdlDrawTarget::beginFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    mapping_ = CanvasMapping::fit(Canvas::referenceSize, w, h);
    output_ = {0, 0, w, h};
    clearPending_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Nothing is drawn on the bars.
    clips_.assign(1, toBox(mapping_.canvasArea()));
    applyClip();
}

void SdlDrawTarget::endFrame() {
    if (clearPending_) clear();
    clearPending_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_->endFrame();
}

void SdlDrawTarget::clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the whole output, bars included, whatever the clip
}

// The frame is cleared on its first draw, unless that draw paints every
// pixel of the output opaque anyway (a full-screen background): clearing a
// whole screen in software costs as much as drawing it.
void SdlDrawTarget::clearUnlessCovered(const PixelRect& area, bool opaque) {
    if (!clearPending_) return;
    clearPending_ = false;
    const Box& clip = clips_.back();
    const bool unclipped = clip.x0 <= 0 && clip.y0 <= 0 && clip.x1 >= output_.x1 && clip.y1 >= output_.y1;
    const bool covers = area.x <= 0 && area.y <= 0 && area.x + area.w >= static_cast<float>(output_.x1) &&
                        area.y + area.h >= static_cast<float>(output_.y1);
    if (!(opaque && unclipped && covers)) clear();
}

SdlDrawTarget::Box SdlDrawTarget::toBox(const PixelRect& r) const {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(r.y + r.h))};
}

void SdlDrawTarget::pushClip(const RectF& area) {
    const Box outer = clips_.empty() ? Box{} : clips_.back();
    const Box inner = toBox(mapping_.toPixels(area));
    clips_.push_back({std::max(outer.x0, inner.x0), std::max(outer.y0, inner.y0), std::min(outer.x1, inner.x1),
                      std::min(outer.y1, inner.y1)});
    applyClip();
}

void SdlDrawTarget::popClip() {
    // The canvas' own clip stays.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void SdlDrawTarget::applyClip() {
    if (clippedAway()) return;  // draws are skipped instead; SDL treats an empty clip as none
    const Box& b = clips_.back();
    const SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDrawTarget::fillRect(const PixelRect& r, Color tint) {
    SDL_SetRenderDrawColor(renderer_, byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a));
    const SDL_FRect rect = toSdl(r);
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlDrawTarget::drawImage(const Image& image, const RectF& area, Color tint) {
    if (clippedAway()) return;
    PixelRect dest = mapping_.toPixels(area);
    if (image.sprite.empty()) {
        SDL_FRect whole{0, 0, 1, 1};
        cropForFill(image, whole, dest);
        clearUnlessCovered(dest, tint.a >= 1);
        fillRect(dest, tint);
        return;
    }
    const TextureCache::Sprite* sprite = textures_.find(image.sprite);
    if (sprite == nullptr) return;
    const auto w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
    if (image.preserveAspect) dest = fitAspect(dest, w, h);
    SDL_FRect source{0, 0, w, h};
    cropForFill(image, source, dest);
    if (source.w <= 0 || source.h <= 0) return;
    clearUnlessCovered(dest, !sprite->translucent && tint.a >= 1);
    SDL_Texture* t = sprite->texture;
    SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t, byte(tint.a));
    // An opaque picture drawn opaque needs no blending, which is much cheaper.
    SDL_SetTextureBlendMode(t, sprite->translucent || tint.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                       std::max(1, static_cast<int>(std::lround(source.w))), std::max(1, static_cast<int>(std::lround(source.h)))};
    const SDL_FRect dst = toSdl(dest);
    SDL_RenderCopyF(renderer_, t, &src, &dst);
}

void SdlDrawTarget::drawText(const Text& text, const RectF& area, Color tint, float scale) {
    if (clippedAway() || text.text.empty()) return;
    const long pixels = std::lround(static_cast<float>(text.fontSize) * std::abs(scale) * mapping_.scale());
    if (pixels < 1) return;
    const PixelRect rect = mapping_.toPixels(area);
    TextKey key;
    key.text = text.text;
    key.pixelSize = static_cast<int>(std::min<long>(pixels, kLargestFontPixels));
    key.rgb = packRgb(tint);
    key.alignment = text.alignment;
    key.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rect.w))) : 0;
    key.richText = text.richText;
    if (text.outlineColor && text.outlineWidth > 0) {
        key.outlineRgba = packRgba(*text.outlineColor);
        key.outlinePixels = std::max(1, static_cast<int>(std::lround(text.outlineWidth * std::abs(scale) * mapping_.scale())));
    }
    const TextCache::Entry& entry = texts_->get(key);
    if (!entry.texture) return;
    clearUnlessCovered({}, false);
    const int glyphsW = entry.width - 2 * entry.padding, glyphsH = entry.height - 2 * entry.padding;
    const SDL_Point at = anchorBlock(text.alignment, rect, glyphsW, glyphsH);
    SDL_SetTextureAlphaMod(entry.texture.get(), byte(tint.a));
    const SDL_Rect dst{at.x - entry.padding, at.y - entry.padding, entry.width, entry.height};
    SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &dst);
}

void SdlDrawTarget::drawPolygon(const std::vector<Vec2>& corners, Color color) {
    if (clippedAway()) return;
    const std::vector<int> triangles = triangulate(corners);
    if (triangles.empty()) return;
    clearUnlessCovered({}, false);
    const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(corners.size());
    for (const Vec2& corner : corners) {
        const Vec2 p = mapping_.toPixels(corner);
        vertices.push_back({{p.x, p.y}, c, {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), triangles.data(),
                       static_cast<int>(triangles.size()));
}

}  // namespace gelhold
