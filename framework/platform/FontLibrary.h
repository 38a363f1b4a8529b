#pragma once

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "framework/platform/SdlHandles.h"

namespace gelhold {

// One font file, read once, opened at each pixel size (and outline
// thickness) that text asks for. An open size keeps its glyph cache, but
// each costs the better part of a megabyte, and an animated label can ask
// for a new size every frame: only the most recently used few stay open.
class FontLibrary {
public:
    static constexpr std::size_t kMostOpen = 12;

    // Throws a PlatformError naming the file when it is missing or not a font.
    explicit FontLibrary(const std::filesystem::path& file);

    // Kerning is off, so a run is exactly as wide as its glyphs' advances.
    // The font stays open at least until kMostOpen - 1 other sizes were asked for.
    _TTF_Font& font(int pixelSize, int outline = 0);
    std::size_t openFonts() const { return fonts_.size(); }

private:
    struct Open {
        FontPtr font;
        long lastUse = 0;
    };
    FontPtr open(int pixelSize, int outline) const;
    void closeLeastRecent();

    std::filesystem::path file_;
    std::vector<unsigned char> bytes_;
    std::map<std::pair<int, int>, Open> fonts_;
    long uses_ = 0;
};

}  // namespace gelhold
