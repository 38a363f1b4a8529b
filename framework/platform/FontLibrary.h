#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "framework/platform/MappedFile.h"
#include "framework/platform/SdlHandles.h"
#include "framework/platform/TtfLibrary.h"

namespace gelhold {

// One font file, opened at each pixel size (and outline thickness) that
// text asks for, the first time it asks. The file is mapped into memory
// when the first label needs it, not read: FreeType touches only the tables
// and glyphs it uses of a multi-megabyte collection. An open size keeps its
// glyph cache, but each costs the better part of a megabyte, and an animated
// label can ask for a new size every frame: only the most recently used few
// stay open. SDL_ttf itself is loaded with the first font.
class FontLibrary {
public:
    static constexpr std::size_t kMostOpen = 12;

    // Throws a PlatformError naming the file when it is missing or not a
    // font file: a look at its first bytes, so that start-up says so at once.
    explicit FontLibrary(const std::filesystem::path& file);

    // Kerning is off, so a run is exactly as wide as its glyphs' advances.
    // The font stays open at least until kMostOpen - 1 other sizes were asked for.
    // Throws a PlatformError naming the file when FreeType cannot open it.
    _TTF_Font& font(int pixelSize, int outline = 0);
    std::size_t openFonts() const { return fonts_.size(); }
    // SDL_ttf's functions, for drawing with the fonts; loads it if need be.
    const TtfLibrary::Functions& ttf();

    // Names this version of the file without reading it (fileIdentity).
    std::uint64_t identity() const { return identity_; }

private:
    struct Open {
        FontPtr font;
        long lastUse = 0;
    };
    FontPtr open(int pixelSize, int outline);
    void closeLeastRecent();

    std::filesystem::path file_;
    std::uint64_t identity_ = 0;
    std::unique_ptr<MappedFile> bytes_;  // mapped at the first font()
    std::shared_ptr<const TtfLibrary> ttf_;  // loaded at the first font() or ttf()
    std::map<std::pair<int, int>, Open> fonts_;
    long uses_ = 0;
};

}  // namespace gelhold
