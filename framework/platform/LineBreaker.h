#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/RichText.h"

namespace gelhold {

// Part of one line that comes from one run.
struct LinePiece {
    std::size_t run = 0;
    std::string text;
    int width = 0;

    bool operator==(const LinePiece&) const = default;
};

struct TextLine {
    std::vector<LinePiece> pieces;
    int width = 0;
};

// How far the pen moves for one character, in pixels.
using AdvanceFunction = std::function<int(char32_t)>;

// Lays runs out in lines: a line feed always ends a line; with a positive
// wrap width, lines also end before the first character that would cross it,
// at the last place where the Unicode line-breaking rules (tailored for
// Chinese) let a line end, so that no line begins with a closing mark such as
// "，" or "）" and a Latin word stays whole. Where the rules give no place, the
// line breaks inside the word, or lets closing marks hang past the edge.
// Spaces at a wrapped line's end are dropped.
std::vector<TextLine> breakLines(const std::vector<TextRun>& runs, const AdvanceFunction& advance, int wrapWidth);

// The version of the line-breaking rules: text kept from an earlier run was
// broken by them.
int lineBreakingVersion();

}  // namespace gelhold
