#include "framework/platform/RasterCache.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <system_error>

#include <SDL.h>
#include <fmt/format.h>

#include "framework/core/Fnv1a.h"
#include "framework/core/Log.h"
#include "framework/storage/FileIdentity.h"
#include "framework/storage/UserDirectory.h"

namespace gelhold {

namespace {

// The last character is the layout's version: rasters of an earlier one are drawn again.
constexpr std::array<char, 8> kMagic{'G', 'H', 'R', 'A', 'S', 'T', 'R', '3'};
// Larger rasters than any screen needs are not believed.
constexpr std::uint32_t kLargestSide = 16384;

// Everything before the pixels, in the machine's byte order: a cache never
// travels to another machine.
struct Header {
    std::array<char, 8> magic = kMagic;
    // What drew it: a newer library may draw the same picture differently.
    std::uint64_t drawing = 0;
    std::uint64_t contentHash = 0;
    std::uint64_t byteCount = 0;
    std::uint32_t translucent = 0;
    std::uint32_t requestedWidth = 0;
    std::uint32_t requestedHeight = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t unused = 0;
    std::uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 64, "no padding: every byte of the header is written as set");

// A record longer than this is not one the game wrote.
constexpr std::size_t kMostRecordedFiles = 16;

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

bool matches(const Header& h, const RasterCache::Key& key, std::uint64_t drawing) {
    const bool sized = key.width > 0 && key.height > 0;
    return h.magic == kMagic && h.drawing == drawing && h.contentHash == key.contentHash &&
           h.byteCount == key.byteCount && h.requestedWidth == static_cast<std::uint32_t>(key.width) &&
           h.requestedHeight == static_cast<std::uint32_t>(key.height) && h.width > 0 && h.height > 0 &&
           h.width <= kLargestSide && h.height <= kLargestSide &&
           (!sized || (h.width == h.requestedWidth && h.height == h.requestedHeight)) && h.translucent <= 1;
}

std::uint64_t drawingOf(const std::string& versions, std::uint32_t ownDrawing) {
    return fnv1a(fmt::format("{}\n{}", versions, ownDrawing));
}

// The record of a drawer: its versions on the first line, then each file's
// identity and path. Nothing recordable when it names no file (the record
// could then never tell that the library changed) or a path breaks a line.
std::optional<std::string> recordOf(const RasterCache::Drawer& d) {
    if (d.files.empty() || d.files.size() > kMostRecordedFiles || d.versions.find('\n') != std::string::npos)
        return std::nullopt;
    std::string text = d.versions + "\n";
    for (const IdentifiedFile& file : d.files) {
        if (file.path.string().find('\n') != std::string::npos) return std::nullopt;
        text += fmt::format("{:016x} {}\n", file.identity, file.path.string());
    }
    return text;
}

// The record in `text` when every file in it is still the one recorded.
bool recordStands(const std::string& text) {
    std::size_t at = text.find('\n');
    std::size_t files = 0;
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t end = text.find('\n', at + 1);
        if (end == std::string::npos) return false;
        const std::string_view line(text.data() + at + 1, end - at - 1);
        if (line.size() < 18 || line[16] != ' ') return false;
        std::uint64_t identity = 0;
        const auto [next, error] = std::from_chars(line.data(), line.data() + 16, identity, 16);
        if (error != std::errc{} || next != line.data() + 16) return false;
        if (identity != fileIdentity(std::filesystem::path(line.substr(17)))) return false;
        if (++files > kMostRecordedFiles) return false;
        at = end;
    }
    return files > 0;
}

}  // namespace

void RasterCache::setDirectory(std::filesystem::path directory) { chosenDirectory() = std::move(directory); }

const std::filesystem::path& RasterCache::directory() { return chosenDirectory(); }

std::filesystem::path RasterCache::defaultDirectory() { return userDirectory("XDG_CACHE_HOME", ".cache", "cache"); }

RasterCache::RasterCache(const std::filesystem::path& directory, const Shelf& shelf)
    : folder_(directory.empty() ? directory : directory / shelf.folder), shelf_(shelf), writable_(!directory.empty()) {
    if (!folder_.empty()) readRecord();
}

std::filesystem::path RasterCache::fileOf(const Key& key) const {
    return folder_ / fmt::format("{:016x}-{}-{}x{}.raster", key.contentHash, key.byteCount, key.width, key.height);
}

std::filesystem::path RasterCache::recordFile() const { return folder_ / "drawer.txt"; }

void RasterCache::readRecord() {
    std::ifstream in(recordFile(), std::ios::binary);
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.empty() || !in.eof() || !recordStands(text)) return;
    record_ = text;
    drawing_ = drawingOf(text.substr(0, text.find('\n')), shelf_.ownDrawing);
}

std::uint64_t RasterCache::drawing(bool askDrawer) {
    if (askedDrawer_ || (drawing_ && !askDrawer)) return *drawing_;
    const Drawer drawer = shelf_.drawer();
    drawing_ = drawingOf(drawer.versions, shelf_.ownDrawing);
    askedDrawer_ = true;
    const std::optional<std::string> record = recordOf(drawer);
    if (record && *record != record_ && writable_ &&
        replace(recordFile(), [&](std::ofstream& out) { out.write(record->data(), static_cast<std::streamsize>(record->size())); }))
        record_ = *record;
    return *drawing_;
}

std::optional<RasterCache::Raster> RasterCache::load(const Key& key) {
    if (folder_.empty()) return std::nullopt;
    Raster raster;
    raster.file = MappedFile::open(fileOf(key));
    if (!raster.file) return std::nullopt;
    Header h;
    if (raster.file->size() < sizeof h) return std::nullopt;
    std::memcpy(&h, raster.file->data(), sizeof h);
    if (!matches(h, key, drawing(false))) return std::nullopt;
    const std::uint64_t pixelBytes = std::uint64_t{h.width} * 4 * h.height;
    if (raster.file->size() != sizeof h + pixelBytes) return std::nullopt;
    // The surface only reads them: a texture is filled from the mapping, a software renderer draws from it.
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
    h.drawing = drawing(true);
    h.translucent = translucent ? 1 : 0;
    h.contentHash = key.contentHash;
    h.byteCount = key.byteCount;
    h.requestedWidth = static_cast<std::uint32_t>(key.width);
    h.requestedHeight = static_cast<std::uint32_t>(key.height);
    h.width = static_cast<std::uint32_t>(argb.w);
    h.height = static_cast<std::uint32_t>(argb.h);
    h.checksum = checksum(argb);
    replace(fileOf(key), [&](std::ofstream& out) {
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int y = 0; y < argb.h; ++y)
            out.write(reinterpret_cast<const char*>(rowOf(argb, y)), static_cast<std::streamsize>(argb.w) * 4);
    });
}

template <typename Write>
bool RasterCache::replace(const std::filesystem::path& file, Write&& write) {
    if (!writable_) return false;
    std::filesystem::path temporary = file;
    temporary += fmt::format(".{}.tmp", getpid());
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!error) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        write(out);
        out.close();
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    // Once is enough: the next write would fail the same way.
    writable_ = false;
    Log::write(fmt::format("无法写入图片缓存 {}（{}），以后每次启动都要重新绘制图片", folder_.string(), error.message()));
    return false;
}

}  // namespace gelhold
