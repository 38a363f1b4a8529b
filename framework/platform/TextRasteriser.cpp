#include "framework/platform/TextRasteriser.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <SDL.h>

#include "framework/platform/AlphaComposite.h"
#include "framework/platform/LineBreaker.h"
#include "framework/platform/PlatformError.h"

namespace gelhold {

namespace {

std::uint8_t byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color fromRgb(std::uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

SDL_Color fromRgba(std::uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

// One rendered piece and where its upper-left corner goes.
struct Placed {
    SurfacePtr surface;
    int x;
    int y;
};

// Where a line starts inside a block as wide as the widest line.
int lineStart(TextAnchor alignment, int blockWidth, int lineWidth) {
    switch (static_cast<int>(alignment) % 3) {
        case 0: return 0;
        case 1: return (blockWidth - lineWidth) / 2;
        default: return blockWidth - lineWidth;
    }
}

SurfacePtr render(const TtfLibrary::Functions& ttf, TTF_Font& font, const std::string& text, SDL_Color color) {
    SurfacePtr s(ttf.renderUtf8Blended(&font, text.c_str(), color));
    if (!s) throwSdlError("无法绘制文字“" + text + "”");
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) throwSdlError("无法转换文字图像");
    return converted;
}

// How far the pen moves for one character of the font, in pixels.
int advance(const TtfLibrary::Functions& ttf, TTF_Font& font, char32_t c) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, adv = 0;
    return ttf.glyphMetrics32(&font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &adv) == 0 ? adv : 0;
}

std::vector<TextRun> runsOf(const TextKey& key) {
    return key.richText ? parseRichText(key.text) : std::vector<TextRun>{{key.text, std::nullopt}};
}

// The widest of the text's own lines (no wrapping) at a pixel size.
int widestLine(const std::vector<TextRun>& runs, FontLibrary& fonts, int pixelSize) {
    TTF_Font& font = fonts.font(pixelSize);
    const TtfLibrary::Functions& ttf = fonts.ttf();
    int widest = 0;
    for (const TextLine& line : breakLines(runs, [&](char32_t c) { return advance(ttf, font, c); }, 0))
        widest = std::max(widest, line.width);
    return widest;
}

// A size, up to the key's own, at which every line fits the key's fit width.
// Advances grow about in proportion to the size: a first guess from that,
// then smaller sizes until it fits (hinting may round a glyph up).
int fittedSize(const TextKey& key, FontLibrary& fonts) {
    const std::vector<TextRun> runs = runsOf(key);
    const int natural = widestLine(runs, fonts, key.pixelSize);
    if (natural <= key.fitWidth) return key.pixelSize;
    int size = std::max(1, static_cast<int>(static_cast<long>(key.pixelSize) * key.fitWidth / natural));
    while (size > 1 && widestLine(runs, fonts, size) > key.fitWidth) --size;
    return size;
}

class Rasteriser {
public:
    // Both fonts are fetched first: asking the library again could close one.
    Rasteriser(const TextKey& key, FontLibrary& fonts)
        : key_(key),
          font_(fonts.font(key.pixelSize)),
          outlined_(key.outlinePixels > 0 ? &fonts.font(key.pixelSize, key.outlinePixels) : nullptr),
          ttf_(fonts.ttf()) {}

    RasterisedText run() {
        const std::vector<TextRun> runs = runsOf(key_);
        const std::vector<TextLine> lines = breakLines(runs, [this](char32_t c) { return advance(ttf_, font_, c); }, key_.wrapWidth);
        int blockWidth = 0;
        for (const TextLine& line : lines) blockWidth = std::max(blockWidth, line.width);
        const int pad = key_.outlinePixels;
        const int lineSkip = ttf_.fontLineSkip(&font_);
        Layers layers;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int x = pad + lineStart(key_.alignment, blockWidth, lines[i].width);
            const int y = pad + static_cast<int>(i) * lineSkip;
            for (const LinePiece& piece : lines[i].pieces) {
                place(piece, runs[piece.run], x, y, layers);
                x += piece.width;
            }
        }
        const int height = static_cast<int>(lines.size() - 1) * lineSkip + ttf_.fontHeight(&font_) + 2 * pad;
        // Every outline goes under every glyph: a neighbour's outline must not cover a stroke.
        std::vector<Placed> placed = std::move(layers.outlines);
        std::move(layers.glyphs.begin(), layers.glyphs.end(), std::back_inserter(placed));
        return {compose(placed, blockWidth + 2 * pad, height), pad};
    }

private:
    SDL_Color runColor(const TextRun& run) const {
        if (!run.color) return fromRgb(key_.rgb);
        return {byte(run.color->r), byte(run.color->g), byte(run.color->b), byte(run.color->a)};
    }

    struct Layers {
        std::vector<Placed> outlines;
        std::vector<Placed> glyphs;
    };

    void place(const LinePiece& piece, const TextRun& run, int x, int y, Layers& out) const {
        if (piece.text.find_first_not_of(" \t") == std::string::npos) return;
        if (outlined_ != nullptr) {
            out.outlines.push_back({render(ttf_, *outlined_, piece.text, fromRgba(key_.outlineRgba)), x - key_.outlinePixels,
                           y - key_.outlinePixels});
        }
        out.glyphs.push_back({render(ttf_, font_, piece.text, runColor(run)), x, y});
    }

    static SurfacePtr compose(const std::vector<Placed>& placed, int width, int height) {
        if (placed.empty()) return {};
        // A glyph may reach past its advance (an italic tail, a wide outline).
        for (const Placed& p : placed) {
            width = std::max(width, p.x + p.surface->w);
            height = std::max(height, p.y + p.surface->h);
        }
        SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!block) throwSdlError("无法为文字分配图像");
        SDL_FillRect(block.get(), nullptr, 0);
        for (const Placed& p : placed) compositeOver(*p.surface, *block, p.x, p.y);
        return block;
    }

    const TextKey& key_;
    TTF_Font& font_;
    TTF_Font* outlined_;
    const TtfLibrary::Functions& ttf_;
};

}  // namespace

RasterisedText rasteriseText(const TextKey& key, FontLibrary& fonts) {
    if (key.fitWidth <= 0) return Rasteriser(key, fonts).run();
    TextKey fitted = key;
    fitted.wrapWidth = 0;
    fitted.pixelSize = fittedSize(key, fonts);
    return Rasteriser(fitted, fonts).run();
}

}  // namespace gelhold
