#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"

namespace gelhold {

// A stretch of shown text in one colour; no colour means the label's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;

    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs: "<color=VALUE>…</color>" colours what it
// encloses (tags nest, the innermost wins) and the tags are not shown. A tag
// that cannot be read, or a closing tag with nothing open, stays as text; an
// opening tag never closed colours up to the end.
std::vector<TextRun> parseRichText(std::string_view source);

// A colour tag's value: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour
// name such as "red", optionally in quotes.
std::optional<Color> parseTagColor(std::string_view value);

}  // namespace gelhold
