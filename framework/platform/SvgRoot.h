#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gelhold {

// The outermost <svg> element of a picture: the size it asks to be drawn at
// and the user coordinates it draws in, read from its attributes alone, so
// that a sprite's size is known without rasterising it. Lengths are plain
// numbers or pixels; a picture measured in other units (mm, %, em) is not
// understood here and has to be rasterised to learn its size.
class SvgRoot {
public:
    // nullopt when the text has no <svg> element or its size is not plain pixels.
    static std::optional<SvgRoot> parse(std::string_view svg);

    // Whole pixels, rounded up, as the rasteriser sizes its surface.
    int pixelWidth() const;
    int pixelHeight() const;

    // The same picture stretched to exactly width × height pixels, as the
    // rasteriser would draw it at its own size and then scale it; nullopt
    // when it keeps its aspect inside a box of another shape, which no
    // rewrite of the root attributes reproduces.
    std::optional<std::string> stretchedTo(std::string_view svg, int width, int height) const;

private:
    float width_ = 0;
    float height_ = 0;
    // The viewBox as written; empty when there is none.
    std::string viewBox_;
    bool keepsAspectInOtherShape_ = false;
    // Where the attributes start and the tag ends in the parsed text.
    std::size_t attributesBegin_ = 0;
    std::size_t attributesEnd_ = 0;
};

}  // namespace gelhold
