/*
 * Turns draw commands into Drawing records in output pixels and carries them out through an SDL
 * renderer, or directly on a surface when the picture is one. drawFrame prepares its list first,
 * has the damage tracker compare ids, looks and boxes with the last frame, and paints only the
 * boxes that come back. The calls for drawing by hand share the prepare and execute steps but draw
 * at once, under a stack of clips, and belong between beginFrame and endFrame. Both ways start by
 * fixing the mapping and the output box, on which the conversions to pixels depend, and finish by
 * calling endFrame on the two caches.
 */
#include "framework/platform/SdlDrawTarget.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "framework/platform/AlphaComposite.h"
#include "framework/platform/FontLibrary.h"
#include "framework/platform/PlatformError.h"
#include "framework/platform/TextCache.h"
#include "framework/platform/TextureCache.h"
#include "framework/platform/Triangulation.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/PolygonChart.h"
#include "framework/ui/Text.h"

namespace gelhold {

// One graphic ready for the renderer: what it copies or fills, where, and
// what it looks like, so that a frame can be compared with the last one.
struct Drawing {
    enum class Kind { Fill, Texture, Geometry };

    Kind kind = Kind::Fill;
    // What a Texture drawing copies: one of the two.
    SDL_Texture* texture = nullptr;
    // Both pointers are borrowed from the caches. drawFrame therefore finishes painting before it
    // calls endFrame on them.
    SDL_Surface* surface = nullptr;
    // For a Texture drawing, source and dest have the same width and height; copySurface relies on
    // this when it maps a clipped destination back to the source.
    SDL_Rect source{};
    SDL_Rect dest{};
    SDL_FRect area{};  // a fill
    // A Texture drawing multiplies its picture by this colour, so opaque white leaves the picture
    // as it is.
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The pixels it may touch, its clip included; those it paints opaque.
    PixelBox box;
    // This must not claim too much, because paint and prepare skip what lies under it. Too small a
    // box only costs time, while too large a one leaves old pixels showing. Text and polygons
    // leave it at its default.
    PixelBox solid;
    PixelBox clip;
    std::uintptr_t id = 0;
    // Two drawings with equal looks count as the same picture in the same place, so whatever
    // changes the pixels has to be mixed in here.
    std::uint64_t look = 0;
};

namespace {

constexpr int kLargestFontPixels = 1024;

// Names what a drawing copies, for its look.
std::uintptr_t pictureOf(const Drawing& d) {
    return d.texture != nullptr ? reinterpret_cast<std::uintptr_t>(d.texture) : reinterpret_cast<std::uintptr_t>(d.surface);
}

// Clamps first, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
// 255.5, cut to 255.
Uint8 byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint32_t packRgb(Color c) {
    return static_cast<std::uint32_t>(byte(c.r)) << 16 | static_cast<std::uint32_t>(byte(c.g)) << 8 | byte(c.b);
}

// The colour fills only the low 24 bits, so the shift by 8 loses nothing: opaque red, 0xFF0000,
// becomes 0xFF0000FF.
std::uint32_t packRgba(Color c) { return packRgb(c) << 8 | byte(c.a); }

SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// A running fingerprint of how a drawing looks.
class Look {
public:
    template <std::integral T>
    Look& operator<<(T v) {
        // The state so far is shifted into each step, so the order of the values matters as well
        // as the values: swapping x and y normally gives another look.
        h_ ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
        return *this;
    }
    Look& operator<<(std::string_view s) { return *this << std::hash<std::string_view>{}(s); }
    Look& operator<<(const SDL_Rect& r) {
        // Casting to 32 bits before widening keeps a negative coordinate from spilling its sign
        // into the other half: x = 0, y = -1 packs as 0x00000000FFFFFFFF.
        return *this << (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32 | static_cast<std::uint32_t>(r.y))
                     << (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w)) << 32 | static_cast<std::uint32_t>(r.h));
    }
    Look& operator<<(const PixelBox& b) { return *this << SDL_Rect{b.x0, b.y0, b.x1, b.y1}; }
    Look& operator<<(float f) { return *this << static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0;
};

std::uint64_t colorBits(SDL_Color c) {
    return static_cast<std::uint64_t>(c.r) << 24 | static_cast<std::uint64_t>(c.g) << 16 |
           static_cast<std::uint64_t>(c.b) << 8 | c.a;
}

PixelBox boxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// Every pixel a rectangle may touch, and every pixel it surely covers.
PixelBox outward(const PixelRect& r) {
    // With x = 10.2 and w = 5 the right edge is 15.2: outward gives 10 to 16, inward 11 to 15.
    // Damage needs the larger box, hiding what lies beneath needs the smaller one.
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.x + r.w)),
            static_cast<int>(std::ceil(r.y + r.h))};
}
PixelBox inward(const PixelRect& r) {
    return {static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(r.y)), static_cast<int>(std::floor(r.x + r.w)),
            static_cast<int>(std::floor(r.y + r.h))};
}

// The part of the picture a filled image shows: the left part of a
// horizontal fill, the bottom part of a vertical one (source rows run down).
void cropForFill(const Image& image, PixelRect& dest) {
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == Image::Fill::Horizontal) {
        dest.w *= f;
    } else if (image.fill == Image::Fill::Vertical) {
        // The top edge moves down by the hidden part, so the bottom edge stays put: a height of
        // 200 at 0.25 moves y by 150 and leaves 50.
        dest.y += dest.h * (1 - f);
        dest.h *= f;
    }
}
void cropForFill(const Image& image, SDL_Rect& source, SDL_Rect& dest) {
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == Image::Fill::Horizontal) {
        // Source and destination get the same rounded width, so the picture is cut and not
        // squeezed.
        source.w = dest.w = static_cast<int>(std::lround(static_cast<float>(source.w) * f));
    } else if (image.fill == Image::Fill::Vertical) {
        // Rounded once and used for both rectangles: 40 rows at 0.3 show 12, and both tops move
        // down by 28, so the rows left keep their places.
        const int shown = static_cast<int>(std::lround(static_cast<float>(source.h) * f));
        source.y += source.h - shown;
        dest.y += dest.h - shown;
        source.h = dest.h = shown;
    }
}

// The largest rectangle of the sprite's aspect inside `area`, centred.
PixelRect fitAspect(const PixelRect& area, float spriteWidth, float spriteHeight) {
    // Sizes of zero or less would divide by zero or give a meaningless scale, so the area is
    // handed back unchanged.
    if (spriteWidth <= 0 || spriteHeight <= 0 || area.w <= 0 || area.h <= 0) return area;
    // The tighter side decides: a 50 × 50 sprite in a 200 × 100 area gets min(4, 2) = 2, so it is
    // 100 × 100 with 50 pixels free on the left and right.
    const float s = std::min(area.w / spriteWidth, area.h / spriteHeight);
    const float w = spriteWidth * s, h = spriteHeight * s;
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

// Where a block of w × h pixels goes in a label's rectangle.
SDL_Point anchorBlock(TextAnchor alignment, const PixelRect& area, int w, int h) {
    // Relies on TextAnchor counting row by row through a grid of three columns: value 5 is column
    // 2, row 1, the right edge at middle height. Reordering the enum would move labels.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float x = column == 0 ? area.x : column == 1 ? area.x + (area.w - static_cast<float>(w)) / 2 : area.x + area.w - static_cast<float>(w);
    const float y = row == 0 ? area.y : row == 1 ? area.y + (area.h - static_cast<float>(h)) / 2 : area.y + area.h - static_cast<float>(h);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

void setClip(SDL_Renderer* renderer, const PixelBox& b) {
    const SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    SDL_RenderSetClipRect(renderer, &r);
}

}  // namespace

// Members are initialised in the order the class declares them, so fonts_ has to stay declared
// before texts_, which is built from it and destroyed first. The renderer and the texture cache
// are only referred to and must outlive this object.
SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, TextureCache& textures, const std::filesystem::path& fontFile,
                             DrawingSurface drawingSurface)
    : renderer_(renderer),
      textures_(textures),
      fonts_(std::make_unique<FontLibrary>(fontFile)),
      texts_(std::make_unique<TextCache>(renderer, *fonts_, RasterCache::directory(), textures.pictures())),
      drawingSurface_(std::move(drawingSurface)) {
    // Checked here because copySurface calls drawingSurface_ without testing it, and calling an
    // empty std::function throws in the middle of a frame.
    if ((textures.pictures() == PictureKind::Surfaces) != static_cast<bool>(drawingSurface_))
        throw PlatformError("绘制目标与图片缓存不一致：从表面绘制图片需要软件渲染器的表面");
}

// Defined here, where FontLibrary and TextCache are complete types; the header only declares them,
// and unique_ptr cannot delete an incomplete type.
SdlDrawTarget::~SdlDrawTarget() = default;

std::size_t SdlDrawTarget::textRasterisations() const { return texts_->rasterisations(); }
std::size_t SdlDrawTarget::cachedTexts() const { return texts_->size(); }

void SdlDrawTarget::startMapping() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const CanvasMapping mapping = CanvasMapping::fit(Canvas::referenceSize, w, h);
    // Footprints of earlier frames are in output pixels, so they mean nothing once the size or the
    // canvas area differs. The comparison has to come before the two members are overwritten
    // below.
    if (!(PixelBox{0, 0, w, h} == outputBox_) || mapping.canvasArea() != mapping_.canvasArea()) damage_.forget();
    mapping_ = mapping;
    outputBox_ = {0, 0, w, h};
}

PixelBox SdlDrawTarget::toBox(const PixelRect& r) const {
    // Rounds the edges, not the size, so areas that share an edge meet without a gap: x = 10.4 and
    // w = 10.2 end at 20.6, giving 10 to 21, and a neighbour starting at 20.6 starts at 21 too.
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(r.y + r.h))};
}

// Nothing is drawn on the bars.
PixelBox SdlDrawTarget::clipBox(const std::optional<RectF>& clip) const {
    const PixelBox canvas = toBox(mapping_.canvasArea());
    return clip ? canvas.intersection(toBox(mapping_.toPixels(*clip))) : canvas;
}

void SdlDrawTarget::showAgain() { damage_.forget(); }

// ---- The frame loop's way ----

std::size_t SdlDrawTarget::drawFrame(const DrawList& frame) {
    startMapping();
    // Comes after startMapping, whose output box gives the texture its size, and before the damage
    // update, because a new texture has to forget the history first.
    if (!drawingSurface_) useCanvasTexture();
    std::size_t first = 0;
    const std::vector<Drawing> drawings = prepare(frame, first);
    std::vector<DamageTracker::Footprint> footprints;
    footprints.reserve(drawings.size());
    for (const Drawing& d : drawings) footprints.push_back({d.id, d.look, d.box});
    changedBoxes_ = damage_.update(std::move(footprints), outputBox_);
    pixelsDrawn_ = 0;
    for (const PixelBox& box : changedBoxes_) {
        paint(drawings, box);
        pixelsDrawn_ += box.area();
    }
    // What was drawn is in place; what goes out is all of it.
    if (std::exchange(presentAll_, false)) changedBoxes_ = {outputBox_};
    // Set before copyCanvasOut, which reads it to decide whether to copy at all.
    changed_ = !changedBoxes_.empty();
    if (!drawingSurface_) copyCanvasOut();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_->endFrame();
    textures_.endFrame();
    return first;
}

// From the top of the frame down to the first picture that hides the whole
// canvas: what lies under it is never seen.
std::vector<Drawing> SdlDrawTarget::prepare(const DrawList& frame, std::size_t& first) {
    const PixelBox canvas = toBox(mapping_.canvasArea());
    std::vector<Drawing> drawings;
    first = 0;
    // Counts down safely with an unsigned index: the test sees i before the decrement, so three
    // commands give 2, 1, 0 and an empty list gives nothing.
    for (std::size_t i = frame.size(); i-- > 0;) {
        Drawing d;
        if (!prepare(frame[i], d)) continue;
        drawings.push_back(std::move(d));
        if (drawings.back().solid.contains(canvas)) {
            // An index into the frame's commands, not into drawings, which leaves out commands
            // that show nothing. It stays 0 when no picture hides the canvas.
            first = i;
            break;
        }
    }
    // Collected from the top down, but paint needs the lowest drawing first.
    std::reverse(drawings.begin(), drawings.end());
    return drawings;
}

bool SdlDrawTarget::prepare(const DrawCommand& c, Drawing& d) {
    d.clip = clipBox(c.clip);
    // Leaving early also spares the caches: no sprite is fetched and no label rasterised for a
    // graphic that is clipped away.
    if (d.clip.empty()) return false;
    bool ready = false;
    switch (c.kind) {
        // The casts are unchecked, so kind has to agree with the real type of graphic.
        case DrawCommand::Kind::Image: ready = prepareImage(static_cast<const Image&>(*c.graphic), c.area, c.tint, d); break;
        case DrawCommand::Kind::Text: ready = prepareText(static_cast<const Text&>(*c.graphic), c.area, c.tint, c.scale, d); break;
        case DrawCommand::Kind::Polygon: ready = preparePolygon(c.corners, c.tint, d); break;
    }
    if (!ready) return false;
    d.id = reinterpret_cast<std::uintptr_t>(c.graphic);
    d.box = d.box.intersection(d.clip);
    d.solid = d.solid.intersection(d.clip);
    // With the clip mixed in, a graphic is drawn again when only its clip has changed.
    d.look = (Look() << d.look << d.clip).value();
    return !d.box.empty();
}

bool SdlDrawTarget::prepareImage(const Image& image, const RectF& area, Color tint, Drawing& d) {
    PixelRect dest = mapping_.toPixels(area);
    d.color = sdlColor(tint);
    if (image.sprite.empty()) {
        cropForFill(image, dest);
        d.kind = Drawing::Kind::Fill;
        d.area = {dest.x, dest.y, dest.w, dest.h};
        d.blend = d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        d.box = outward(dest);
        if (d.color.a == 255) d.solid = inward(dest);
        // The leading number differs for fills, images, text and polygons, which keeps their looks
        // apart when the values after it happen to match.
        d.look = (Look() << 1 << colorBits(d.color) << dest.x << dest.y << dest.w << dest.h).value();
        return true;
    }
    if (image.preserveAspect) {
        const auto own = textures_.size(image.sprite);
        if (!own) return false;
        dest = fitAspect(dest, static_cast<float>(own->width), static_cast<float>(own->height));
    }
    const int w = static_cast<int>(std::lround(dest.w)), h = static_cast<int>(std::lround(dest.h));
    if (w < 1 || h < 1) return false;
    const TextureCache::Sprite* sprite = textures_.find(image.sprite, w, h);
    if (sprite == nullptr) return false;
    d.kind = Drawing::Kind::Texture;
    d.texture = sprite->texture;
    d.surface = sprite->surface;
    d.source = {0, 0, sprite->width, sprite->height};
    // Uses the size of the sprite that came back, not the size asked for, so that the copy stays
    // 1:1.
    d.dest = {static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(dest.y)), sprite->width, sprite->height};
    cropForFill(image, d.source, d.dest);
    // A small fill can round to no pixels: 30 columns at 0.01 are 0.3, which gives 0.
    if (d.source.w <= 0 || d.source.h <= 0) return false;
    // An opaque picture drawn opaque needs no blending, which is much cheaper.
    d.blend = sprite->translucent || d.color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    d.box = boxOf(d.dest);
    if (d.blend == SDL_BLENDMODE_NONE) d.solid = d.box;
    d.look = (Look() << 2 << image.sprite << pictureOf(d) << d.source << d.dest
                     << colorBits(d.color))
                 .value();
    return true;
}

bool SdlDrawTarget::prepareText(const Text& text, const RectF& area, Color tint, float scale, Drawing& d) {
    if (text.text.empty()) return false;
    // A negative scale still gives a positive size. Font size 24 at scale 0.5 on a canvas mapped
    // at 1.5 is 18 pixels.
    const long pixels = std::lround(static_cast<float>(text.fontSize) * std::abs(scale) * mapping_.scale());
    if (pixels < 1) return false;
    const PixelRect rect = mapping_.toPixels(area);
    TextKey key;
    key.text = text.text;
    key.pixelSize = static_cast<int>(std::min<long>(pixels, kLargestFontPixels));
    // Alpha is left out of the key and applied when the label is copied, so a fading label keeps
    // using the same raster.
    key.rgb = packRgb(tint);
    key.alignment = text.alignment;
    // Zero means no wrapping, so a very narrow rectangle that does wrap asks for at least 1. The
    // fit width below works the same way.
    key.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rect.w))) : 0;
    key.fitWidth = text.shrinkToFit ? std::max(1, static_cast<int>(std::lround(rect.w))) : 0;
    key.richText = text.richText;
    if (text.outlineColor && text.outlineWidth > 0) {
        key.outlineRgba = packRgba(*text.outlineColor);
        key.outlinePixels = std::max(1, static_cast<int>(std::lround(text.outlineWidth * std::abs(scale) * mapping_.scale())));
    }
    const TextCache::Entry& entry = texts_->get(key);
    if (!entry.texture && !entry.raster.surface) return false;
    // The padding is left out of the alignment and put back in dest: a 110 × 30 picture with
    // padding 5 is aligned as 100 × 20 and copied 5 pixels further left and up.
    const int glyphsW = entry.width - 2 * entry.padding, glyphsH = entry.height - 2 * entry.padding;
    const SDL_Point at = anchorBlock(text.alignment, rect, glyphsW, glyphsH);
    d.kind = Drawing::Kind::Texture;
    d.texture = entry.texture.get();
    d.surface = entry.raster.surface.get();
    d.source = {0, 0, entry.width, entry.height};
    d.dest = {at.x - entry.padding, at.y - entry.padding, entry.width, entry.height};
    d.color = {255, 255, 255, byte(tint.a)};
    d.box = boxOf(d.dest);
    d.look = (Look() << 3 << TextKeyHash{}(key) << pictureOf(d) << d.dest
                     << colorBits(d.color))
                 .value();
    return true;
}

bool SdlDrawTarget::preparePolygon(const std::vector<Vec2>& corners, Color color, Drawing& d) const {
    d.indices = triangulate(corners);
    if (d.indices.empty()) return false;
    d.kind = Drawing::Kind::Geometry;
    d.color = sdlColor(color);
    Look look;
    look << 4 << colorBits(d.color);
    PixelRect bounds{};
    bool first = true;
    for (const Vec2& corner : corners) {
        const Vec2 p = mapping_.toPixels(corner);
        // One vertex for each corner, in the same order, because the indices point into the list
        // of corners.
        d.vertices.push_back({{p.x, p.y}, d.color, {0, 0}});
        look << p.x << p.y;
        // Starts at the first corner; starting at the origin would stretch the box, and so the
        // damage, to the output's top left.
        if (first) bounds = {p.x, p.y, 0, 0};
        const float x0 = std::min(bounds.x, p.x), y0 = std::min(bounds.y, p.y);
        // Corners (10, 10), (20, 15), (5, 30) give x0 = 5, y0 = 10, then width 20 - 5 = 15 and
        // height 30 - 10 = 20.
        bounds = {x0, y0, std::max(bounds.x + bounds.w, p.x) - x0, std::max(bounds.y + bounds.h, p.y) - y0};
        first = false;
    }
    d.box = outward(bounds);
    d.box.x1 += 1;  // the rasteriser may touch the pixel past an edge
    d.box.y1 += 1;
    d.look = look.value();
    return true;
}

// Redraws one damaged box: from the last drawing that paints all of it
// opaque (or from black), everything that touches it, each in its clip.
void SdlDrawTarget::paint(const std::vector<Drawing>& drawings, const PixelBox& box) {
    std::size_t from = drawings.size();
    while (from > 0 && !drawings[from - 1].solid.contains(box)) --from;
    // The loop stops one past the covering drawing: if number 2 covers the box, from is 3 and
    // steps back to 2. Only when none covers it does from reach 0, and the box starts from black.
    if (from == 0) clearBox(box);
    else --from;
    for (std::size_t i = from; i < drawings.size(); ++i) {
        const Drawing& d = drawings[i];
        if (!d.box.overlaps(box)) continue;
        // Keeping to the box matters for translucent drawings: blending them again over pixels
        // outside it would make them denser there.
        execute(d, d.clip.intersection(box));
    }
}

void SdlDrawTarget::clearBox(const PixelBox& box) {
    setClip(renderer_, box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderFillRect(renderer_, &r);
}

void SdlDrawTarget::execute(const Drawing& d, const PixelBox& clip) {
    if (clip.empty()) return;  // SDL takes an empty clip for none
    setClip(renderer_, clip);
    switch (d.kind) {
        case Drawing::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, d.blend);
            SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(renderer_, &d.area);
            break;
        case Drawing::Kind::Texture:
            if (d.surface != nullptr) {
                copySurface(d, clip);
                break;
            }
            // Colour, alpha and blend mode stay with the texture, and several drawings may share
            // one, so they are set before each copy.
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            SDL_SetTextureBlendMode(d.texture, d.blend);
            SDL_RenderCopy(renderer_, d.texture, &d.source, &d.dest);
            break;
        case Drawing::Kind::Geometry:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, nullptr, d.vertices.data(), static_cast<int>(d.vertices.size()),
                               d.indices.data(), static_cast<int>(d.indices.size()));
            break;
    }
}

// What the software renderer does with a texture drawn 1:1, minus the
// texture: everything it queued so far goes first. A translucent picture in
// its own colours is blended by blendOnto, several times faster than SDL's
// blitter; anything else goes through SDL's.
void SdlDrawTarget::copySurface(const Drawing& d, const PixelBox& clip) {
    SDL_Surface* target = drawingSurface_();
    if (target == nullptr) return;
    SDL_RenderFlush(renderer_);
    const bool ownColours = d.color.r == 255 && d.color.g == 255 && d.color.b == 255;
    // A window's surface has no alpha channel (XRGB); what is written there is never read.
    const Uint32 targetFormat = target->format->format;
    if (d.blend == SDL_BLENDMODE_BLEND && ownColours && d.surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        (targetFormat == SDL_PIXELFORMAT_ARGB8888 || targetFormat == SDL_PIXELFORMAT_RGB888)) {
        // Drawn 1:1: the part of the source under the visible part of the destination.
        const PixelBox to = boxOf(d.dest).intersection(clip).intersection({0, 0, target->w, target->h});
        // With dest at (100, 50), source starting at (0, 20) and the visible part starting at
        // (110, 60), reading starts at (10, 30).
        const int fromX = d.source.x + to.x0 - d.dest.x, fromY = d.source.y + to.y0 - d.dest.y;
        const int w = std::min(to.x1 - to.x0, d.surface->w - fromX), h = std::min(to.y1 - to.y0, d.surface->h - fromY);
        if (w > 0 && h > 0 && fromX >= 0 && fromY >= 0)
            blendOnto(*d.surface, fromX, fromY, *target, {to.x0, to.y0, w, h}, d.color.a);
        return;
    }
    const SDL_Rect clipRect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    // The renderer's clip does not hold for a blit made straight onto the surface, so the surface
    // gets its own.
    SDL_SetClipRect(target, &clipRect);
    SDL_SetSurfaceColorMod(d.surface, d.color.r, d.color.g, d.color.b);
    SDL_SetSurfaceAlphaMod(d.surface, d.color.a);
    SDL_SetSurfaceBlendMode(d.surface, d.blend);
    // SDL writes the clipped rectangles back into these.
    SDL_Rect source = d.source, dest = d.dest;
    SDL_BlitSurface(d.surface, &source, target, &dest);
    // The renderer sets its own clip again at its next batch; none is left behind meanwhile.
    SDL_SetClipRect(target, nullptr);
}

void SdlDrawTarget::useCanvasTexture() {
    int w = 0, h = 0;
    if (canvas_) SDL_QueryTexture(canvas_.get(), nullptr, nullptr, &w, &h);
    if (!canvas_ || w != outputBox_.x1 || h != outputBox_.y1) {
        canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputBox_.x1,
                                        outputBox_.y1));
        // A new texture holds nothing of the last frame, so the next update must ask for
        // everything.
        damage_.forget();
    }
    // If the texture could not be made, the frame goes straight to the output, and the next frame
    // tries again and is drawn in full.
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_.get());
}

void SdlDrawTarget::copyCanvasOut() {
    if (!canvas_) return;
    // The target is switched back even when nothing changed, so later drawing does not land in the
    // canvas texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!changed_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
}

// ---- Drawing by hand ----

void SdlDrawTarget::beginFrame() {
    startMapping();
    // Drawing by hand bypasses the tracker, so what it remembers no longer matches the output and
    // the next drawFrame must start afresh.
    damage_.forget();
    clips_.assign(1, toBox(mapping_.canvasArea()));
    clearPending_ = true;
}

void SdlDrawTarget::endFrame() {
    // A frame in which nothing was drawn still has to wipe the one before it.
    if (clearPending_) clearBox(outputBox_);
    clearPending_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_->endFrame();
    textures_.endFrame();
    changedBoxes_.clear();
    changed_ = true;
}

void SdlDrawTarget::pushClip(const RectF& area) {
    const PixelBox outer = clips_.empty() ? PixelBox{} : clips_.back();
    // Cut to the clip outside it, so a nested clip can only narrow what shows.
    clips_.push_back(outer.intersection(toBox(mapping_.toPixels(area))));
}

void SdlDrawTarget::popClip() {
    // The canvas' own clip stays.
    if (clips_.size() > 1) clips_.pop_back();
}

// The frame is cleared on its first draw, unless that draw paints every
// pixel of the output opaque anyway (a full-screen background): clearing a
// whole screen in software costs as much as drawing it.
void SdlDrawTarget::drawNow(Drawing& d) {
    d.box = d.box.intersection(d.clip);
    if (clearPending_) {
        clearPending_ = false;
        // With bars around the canvas this clears in any case, since the clip stays inside the
        // canvas and cannot contain the whole output.
        if (!d.solid.intersection(d.clip).contains(outputBox_)) clearBox(outputBox_);
    }
    execute(d, d.clip);
}

void SdlDrawTarget::drawImage(const Image& image, const RectF& area, Color tint) {
    Drawing d;
    d.clip = clips_.empty() ? PixelBox{} : clips_.back();
    // A graphic that turns out to show nothing leaves clearPending_ set, so the clearing falls to
    // the next draw or to endFrame.
    if (!d.clip.empty() && prepareImage(image, area, tint, d)) drawNow(d);
}

void SdlDrawTarget::drawText(const Text& text, const RectF& area, Color tint, float scale) {
    Drawing d;
    d.clip = clips_.empty() ? PixelBox{} : clips_.back();
    if (!d.clip.empty() && prepareText(text, area, tint, scale, d)) drawNow(d);
}

void SdlDrawTarget::drawPolygon(const std::vector<Vec2>& corners, Color color) {
    Drawing d;
    d.clip = clips_.empty() ? PixelBox{} : clips_.back();
    if (!d.clip.empty() && preparePolygon(corners, color, d)) drawNow(d);
}

}  // namespace gelhold
