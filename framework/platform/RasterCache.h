#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/platform/MappedFile.h"
#include "framework/platform/SdlHandles.h"
#include "framework/storage/FileIdentity.h"

namespace gelhold {

// Rasters kept between runs in the user's cache directory, so that a second
// start copies pixels instead of rasterising pictures or text again. Each
// kind of raster has a shelf of its own: a folder, and what draws it, so
// that a newer library draws afresh.
//
// What draws them is a library opened only when something must be drawn,
// and a start whose rasters are all kept should not load it just to ask its
// version. So a shelf also keeps a record of the versions that drew it and
// of the library files they came from, as they were when it loaded them:
// while those files are unchanged, the recorded versions stand for them.
// The shelf asks the library itself only when it must: to write a raster
// (which the library has just drawn, so it is loaded anyway), or when there
// is no record that stands. From then on the library's answer counts, and
// the record follows it; a raster is only ever written under the versions
// of the library that drew it.
//
// A raster is named by its source's content (a hash of the file's bytes and
// their count) rather than by its path and modification time: copies,
// checkouts and unpacked archives change times without changing pictures,
// and two edits within the file system's time resolution would keep a stale
// raster; the sources are small, so hashing them costs next to nothing.
// The files are untrusted: one that is short, damaged or for another
// rasteriser is ignored and written again. Writes go to a temporary file
// renamed into place, so a reader never sees half a raster. A directory that
// cannot be written is reported once; the game goes on without it.
//
// A raster read back is the cache file mapped into memory, its surface
// pointing at the pixels in the mapping: a full-canvas background then
// costs no fresh buffer to fault in, and a software renderer draws it
// from there without any copy (a GPU's texture takes one), for as long as
// the sprite is kept. The game itself only ever replaces a cache file whole
// (a new file renamed over it), so a mapped one never shrinks under the
// reader; only someone truncating a cache file in place while the game runs
// could make a read of it fail.
class RasterCache {
public:
    struct Key {
        std::uint64_t contentHash = 0;
        std::uint64_t byteCount = 0;
        // The raster's size; 0 × 0 for the picture at its own size, when its header does not say.
        int width = 0;
        int height = 0;
    };
    // What draws a shelf's rasters: its libraries' versions, and the files
    // the loader mapped for them. Asking loads the libraries.
    struct Drawer {
        std::string versions;
        std::vector<IdentifiedFile> files;  // as they were when the libraries were loaded
    };
    struct Shelf {
        const char* folder;
        // Raised when the game's own drawing changes what a raster looks like.
        std::uint32_t ownDrawing;
        Drawer (*drawer)();
    };
    struct Raster {
        // The cache file of a raster read from disk; the surface only points
        // at the pixels in it, which are read-only.
        std::unique_ptr<MappedFile> file;
        SurfacePtr surface;  // ARGB8888
        bool translucent = false;
    };

    // Where the game keeps its rasters: --cache-dir, else $XDG_CACHE_HOME/gelhold.
    // Empty (as until the game chooses) keeps none.
    static void setDirectory(std::filesystem::path directory);
    static const std::filesystem::path& directory();
    // $XDG_CACHE_HOME/gelhold, else ~/.cache/gelhold.
    static std::filesystem::path defaultDirectory();

    // An empty directory keeps nothing.
    RasterCache(const std::filesystem::path& directory, const Shelf& shelf);

    std::optional<Raster> load(const Key& key);
    void store(const Key& key, const SDL_Surface& argb, bool translucent);

    // The file a key's raster is kept in, and the shelf's record of its drawer.
    std::filesystem::path fileOf(const Key& key) const;
    std::filesystem::path recordFile() const;

private:
    // The drawer's versions as written in a raster, asking the drawer
    // itself unless the record stands for it.
    std::uint64_t drawing(bool askDrawer);
    void readRecord();
    // Replaces a file of the shelf whole; false, after one line in the log
    // and with no more writes, when it cannot.
    template <typename Write>
    bool replace(const std::filesystem::path& file, Write&& write);

    std::filesystem::path folder_;
    Shelf shelf_;
    std::string record_;  // the record as read, empty when there is none or it is out of date
    std::optional<std::uint64_t> drawing_;
    bool askedDrawer_ = false;
    bool writable_;
};

}  // namespace gelhold
