#include "framework/platform/RasterCache.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include <SDL.h>
#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/storage/UserDirectory.h"

namespace gelhold {

namespace {

// The last character is the layout's version: rasters of an earlier one are drawn again.
constexpr std::array<char, 8> kMagic{'G', 'H', 'R', 'A', 'S', 'T', 'R', '2'};
// Larger rasters than any screen needs are not believed.
constexpr std::uint32_t kLargestSide = 16384;

// Everything before the pixels, in the machine's byte order: a cache never
// travels to another machine.
struct Header {
    std::array<char, 8> magic = kMagic;
    // The shelf's: a newer rasteriser may draw the same picture differently.
    std::uint32_t rasteriser = 0;
    std::uint32_t translucent = 0;
    std::uint64_t contentHash = 0;
    std::uint64_t byteCount = 0;
    std::uint32_t requestedWidth = 0;
    std::uint32_t requestedHeight = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t checksum = 0;
};

std::filesystem::path& chosenDirectory() {
    static std::filesystem::path directory;
    return directory;
}

const Uint8* rowOf(const SDL_Surface& s, int y) {
    return static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
}

// A check that the pixels are the ones written, as fast as memory can be
// read: a sum of the words, which any changed word changes, and a sum of
// those sums, which words moved to another place change (Fletcher's), in
// four lanes whose additions do not wait for each other. Not proof against
// anyone making a file to pass it, which needs no guarding: a raster's
// pixels only ever become pixels.
std::uint64_t checksum(const SDL_Surface& s) {
    std::array<std::uint64_t, 4> sums{}, sumsOfSums{};
    const auto add = [&](std::size_t lane, std::uint64_t word) {
        sums[lane] += word;
        sumsOfSums[lane] += sums[lane];
    };
    const std::size_t rowBytes = static_cast<std::size_t>(s.w) * 4;
    for (int y = 0; y < s.h; ++y) {
        const Uint8* r = rowOf(s, y);
        std::size_t i = 0;
        for (; i + 32 <= rowBytes; i += 32)
            for (std::size_t lane = 0; lane < 4; ++lane) {
                std::uint64_t word = 0;
                std::memcpy(&word, r + i + 8 * lane, 8);
                add(lane, word);
            }
        for (; i < rowBytes; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, r + i, std::min<std::size_t>(8, rowBytes - i));
            add(0, word);
        }
    }
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::size_t lane = 0; lane < 4; ++lane)
        for (const std::uint64_t v : {sums[lane], sumsOfSums[lane]}) {
            h = (h ^ v) * 0x100000001b3ull;
            h ^= h >> 29;
        }
    return h;
}

bool matches(const Header& h, const RasterCache::Key& key, std::uint32_t rasteriser) {
    const bool sized = key.width > 0 && key.height > 0;
    return h.magic == kMagic && h.rasteriser == rasteriser && h.contentHash == key.contentHash &&
           h.byteCount == key.byteCount && h.requestedWidth == static_cast<std::uint32_t>(key.width) &&
           h.requestedHeight == static_cast<std::uint32_t>(key.height) && h.width > 0 && h.height > 0 &&
           h.width <= kLargestSide && h.height <= kLargestSide &&
           (!sized || (h.width == h.requestedWidth && h.height == h.requestedHeight)) && h.translucent <= 1;
}

}  // namespace

void RasterCache::setDirectory(std::filesystem::path directory) { chosenDirectory() = std::move(directory); }

const std::filesystem::path& RasterCache::directory() { return chosenDirectory(); }

std::filesystem::path RasterCache::defaultDirectory() { return userDirectory("XDG_CACHE_HOME", ".cache", "cache"); }

RasterCache::RasterCache(const std::filesystem::path& directory, const Shelf& shelf)
    : folder_(directory.empty() ? directory : directory / shelf.folder),
      rasteriser_(shelf.rasteriser),
      writable_(!directory.empty()) {}

std::filesystem::path RasterCache::fileOf(const Key& key) const {
    return folder_ / fmt::format("{:016x}-{}-{}x{}.raster", key.contentHash, key.byteCount, key.width, key.height);
}

std::optional<RasterCache::Raster> RasterCache::load(const Key& key) const {
    if (folder_.empty()) return std::nullopt;
    Raster raster;
    raster.file = MappedFile::open(fileOf(key));
    if (!raster.file) return std::nullopt;
    Header h;
    if (raster.file->size() < sizeof h) return std::nullopt;
    std::memcpy(&h, raster.file->data(), sizeof h);
    if (!matches(h, key, rasteriser_)) return std::nullopt;
    const std::uint64_t pixelBytes = std::uint64_t{h.width} * 4 * h.height;
    if (raster.file->size() != sizeof h + pixelBytes) return std::nullopt;
    // The surface only reads them: uploading copies from the mapping straight into the texture.
    auto* pixels = const_cast<unsigned char*>(raster.file->data() + sizeof h);
    raster.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, static_cast<int>(h.width), static_cast<int>(h.height),
                                                            32, static_cast<int>(h.width) * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!raster.surface || checksum(*raster.surface) != h.checksum) return std::nullopt;
    raster.translucent = h.translucent != 0;
    return raster;
}

void RasterCache::store(const Key& key, const SDL_Surface& argb, bool translucent) {
    if (!writable_) return;
    Header h;
    h.rasteriser = rasteriser_;
    h.translucent = translucent ? 1 : 0;
    h.contentHash = key.contentHash;
    h.byteCount = key.byteCount;
    h.requestedWidth = static_cast<std::uint32_t>(key.width);
    h.requestedHeight = static_cast<std::uint32_t>(key.height);
    h.width = static_cast<std::uint32_t>(argb.w);
    h.height = static_cast<std::uint32_t>(argb.h);
    h.checksum = checksum(argb);
    const std::filesystem::path file = fileOf(key);
    std::filesystem::path temporary = file;
    temporary += fmt::format(".{}.tmp", getpid());
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!error) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int y = 0; y < argb.h; ++y)
            out.write(reinterpret_cast<const char*>(rowOf(argb, y)), static_cast<std::streamsize>(argb.w) * 4);
        out.close();
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(temporary, file, error);
    if (!error) return;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    // Once is enough: the next raster would fail the same way.
    writable_ = false;
    Log::write(fmt::format("无法写入图片缓存 {}（{}），以后每次启动都要重新绘制图片", folder_.string(), error.message()));
}

}  // namespace gelhold
