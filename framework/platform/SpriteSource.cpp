/*
 * Turns a sprite path into bytes held in memory and draws every raster from those bytes, so the
 * file is not read again. open() locates and reads the file, the constructor hashes the bytes and
 * reads the declared size, and rasterise() decodes on demand. decode() converts to ARGB8888, which
 * the scaling code depends on because it handles pixels as 32-bit words with alpha in the top
 * byte.
 */
#include "framework/platform/SpriteSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <fmt/format.h>

#include "framework/core/Fnv1a.h"
#include "framework/core/Log.h"
#include "framework/platform/ImageLibrary.h"
#include "framework/storage/PackagedResources.h"

namespace gelhold {

namespace {

// The caller must ensure four bytes from `at`. The cast to unsigned char stops bytes from 0x80 up
// being sign-extended over the others. The bytes 00 00 01 40 give 320.
std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// A PNG names its size in the first chunk, which must be IHDR.
std::optional<SpriteSource::Size> pngSize(std::string_view b) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t w = bigEndian32(b, 16), h = bigEndian32(b, 20);
    // The upper bound is the largest PNG allows and also the largest that fits an int, so the
    // casts below keep the value.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return SpriteSource::Size{static_cast<int>(w), static_cast<int>(h)};
}

bool isSvg(const std::filesystem::path& file) { return file.extension() == ".svg"; }

Uint32* row(SDL_Surface& s, int y) {
    // The pitch counts bytes and may include padding, so the offset is added before the cast to
    // pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
}

// Each pixel the average of a 2 × 2 block, colours weighted by their opacity
// so that the colour of transparent pixels does not bleed into the edges.
SurfacePtr halved(SDL_Surface& in) {
    // An odd side drops its last line: 5 columns become 2, made from columns 0 to 3. A side of 1
    // stays 1, and the clamping below reads its only line twice.
    const int w = std::max(1, in.w / 2), h = std::max(1, in.h / 2);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    for (int y = 0; y < h; ++y) {
        const Uint32* rows[2] = {row(in, std::min(2 * y, in.h - 1)), row(in, std::min(2 * y + 1, in.h - 1))};
        Uint32* target = row(*out, y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t alpha = 0, sums[3] = {0, 0, 0};
            for (const Uint32* r : rows)
                for (const int sx : {std::min(2 * x, in.w - 1), std::min(2 * x + 1, in.w - 1)}) {
                    const Uint32 p = r[sx], a = p >> 24;
                    alpha += a;
                    for (int c = 0; c < 3; ++c) sums[c] += ((p >> (16 - 8 * c)) & 0xFF) * a;
                }
            // One opaque red pixel among three transparent ones gives alpha (255 + 2) / 4 = 64 and
            // red (65025 + 127) / 255 = 255: a quarter opaque, still pure red. A fully transparent
            // block has no weights to divide by and becomes 0.
            Uint32 pixel = (alpha + 2) / 4 << 24;
            for (int c = 0; c < 3; ++c) pixel |= (alpha == 0 ? 0 : (sums[c] + alpha / 2) / alpha) << (16 - 8 * c);
            target[x] = pixel;
        }
    }
    return out;
}

}  // namespace

SurfacePtr scaledSurface(const SDL_Surface& argb, int width, int height) {
    SurfacePtr reduced;
    const SDL_Surface* from = &argb;
    // Halves while both sides are at least twice the target, leaving the rest to the bilinear
    // step: 100 × 100 to 20 × 20 goes to 50, then 25, and stops as 25 < 40. A side of 1 cannot
    // shrink further, so it ends the loop too.
    while (from->w >= 2 * width && from->h >= 2 * height && from->w > 1 && from->h > 1) {
        // `from` may point into `reduced`; the new surface is finished before the assignment frees
        // the old one.
        reduced = halved(*const_cast<SDL_Surface*>(from));
        if (!reduced) return nullptr;
        from = reduced.get();
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    if (from->w == width && from->h == height) {
        SDL_BlitSurface(const_cast<SDL_Surface*>(from), nullptr, out.get(), nullptr);
        return out;
    }
    if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(from), nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

std::unique_ptr<SpriteSource> SpriteSource::open(const std::string& path) {
    const std::filesystem::path file = PackagedResources::locate(path);
    if (file.empty()) {
        Log::write(fmt::format("找不到图片“{}”", path));
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that did not open leaves the stream failed without reaching the end of file.
    if (!in && !in.eof()) {
        Log::write(fmt::format("无法读取图片 {}", file.string()));
        return nullptr;
    }
    return std::make_unique<SpriteSource>(file, std::move(bytes).str());
}

// The hash reads the member bytes_, as the parameter has been moved from; this needs bytes_
// declared before hash_ in the class.
SpriteSource::SpriteSource(std::filesystem::path file, std::string bytes)
    : file_(std::move(file)), bytes_(std::move(bytes)), hash_(fnv1a(bytes_)) {
    if (isSvg(file_)) {
        svg_ = SvgRoot::parse(bytes_);
        if (svg_) declared_ = Size{svg_->pixelWidth(), svg_->pixelHeight()};
    } else {
        declared_ = pngSize(bytes_);
    }
}

SurfacePtr SpriteSource::decode(const std::string& bytes) const {
    // SDL reads straight from `bytes` without copying, so the string must outlive the decoding,
    // which finishes within this call.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!images_) images_ = ImageLibrary::shared();
    const SurfacePtr decoded(source ? images_->functions().loadTypedRw(source, 1, isSvg(file_) ? "SVG" : nullptr) : nullptr);
    // Textures in the format of the frame itself are copied, not converted, on every draw.
    return SurfacePtr(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
}

SurfacePtr SpriteSource::rasterise(std::optional<Size> size) const {
    SurfacePtr image;
    // At its declared size an SVG is drawn from its own bytes. When stretchedTo() declines or the
    // rewritten text does not decode, the original is decoded instead and scaled as a bitmap.
    if (size && svg_ && size != declared_)
        if (const std::optional<std::string> stretched = svg_->stretchedTo(bytes_, size->width, size->height))
            image = decode(*stretched);
    if (!image) image = decode(bytes_);
    // Whatever the rasteriser made of it, the size asked for is the size given.
    if (!image || !size || (image->w == size->width && image->h == size->height)) return image;
    return scaledSurface(*image, size->width, size->height);
}

}  // namespace gelhold
