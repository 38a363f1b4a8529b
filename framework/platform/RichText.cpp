/*
 * Turns text with colour tags into runs of one colour each. The parser walks from one '<' to the
 * next with a stack of open colours: a tag it accepts first flushes the text before it in the
 * colour then on top, and only afterwards changes the stack. Tag values are read as hex digits or
 * as names from a table, whose entries go through the same hex reader.
 */
#include "framework/platform/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace gelhold {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseHex(std::string_view digits) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1, so the forms with three or six digits are opaque.
    std::array<float, 4> c{0, 0, 0, 1};
    for (std::size_t i = 0; i < channels; ++i) {
        int v = 0;
        if (shortForm) {
            const int d = hexDigit(digits[i]);
            if (d < 0) return std::nullopt;
            // A single digit stands for itself doubled: 'f' gives 15 * 17 = 255, and '8' gives
            // 136, the same as "88".
            v = d * 17;
        } else {
            const int hi = hexDigit(digits[2 * i]), lo = hexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v = hi * 16 + lo;
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::optional<Color> namedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        std::string_view hex;
    };
    static constexpr std::array<Named, 22> names{{
        {"aqua", "00ffff"},     {"black", "000000"},   {"blue", "0000ff"},    {"brown", "a52a2a"},
        {"cyan", "00ffff"},     {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"}, {"green", "008000"},
        {"grey", "808080"},     {"lightblue", "add8e6"}, {"lime", "00ff00"},   {"magenta", "ff00ff"},
        {"maroon", "800000"},   {"navy", "000080"},    {"olive", "808000"},   {"orange", "ffa500"},
        {"purple", "800080"},   {"red", "ff0000"},     {"silver", "c0c0c0"},  {"teal", "008080"},
        {"white", "ffffff"},    {"yellow", "ffff00"},
    }};
    std::string lower(name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const Named& n : names)
        if (n.name == lower) return parseHex(n.hex);
    return std::nullopt;
}

// Appends text in a colour, joining the previous run when the colour is the same.
void append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    // Nothing lies between two adjacent tags, and that must not make an empty run.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> parseTagColor(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') return parseHex(value.substr(1));
    return namedColor(value);
}

// For example, "a<color=red>b</color>c" gives "a" without a colour, "b" in red and "c" without a
// colour again.
std::vector<TextRun> parseRichText(std::string_view source) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    const auto current = [&]() -> std::optional<Color> {
        if (open.empty()) return std::nullopt;
        return open.back();
    };
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    while ((i = source.find('<', i)) != std::string_view::npos) {
        std::size_t tagEnd = std::string_view::npos;
        // substr stops at the end of the source, so a tag cut off there merely compares unequal.
        if (source.substr(i, kClose.size()) == kClose && !open.empty()) {
            append(runs, source.substr(plainFrom, i - plainFrom), current());
            open.pop_back();
            tagEnd = i + kClose.size();
        } else if (source.substr(i, kOpen.size()) == kOpen) {
            const std::size_t close = source.find('>', i + kOpen.size());
            if (close != std::string_view::npos) {
                if (auto color = parseTagColor(source.substr(i + kOpen.size(), close - i - kOpen.size()))) {
                    append(runs, source.substr(plainFrom, i - plainFrom), current());
                    open.push_back(*color);
                    tagEnd = close + 1;
                }
            }
        }
        if (tagEnd == std::string_view::npos) {
            // plainFrom stays where it is, so this '<' goes out with the next flush. Moving on by
            // one character still finds a good tag inside a refused one: "<color=<color=red>x"
            // shows "<color=" and then a red "x".
            ++i;  // a '<' that starts no tag is shown as it is
            continue;
        }
        plainFrom = i = tagEnd;
    }
    append(runs, source.substr(plainFrom), current());
    return runs;
}

}  // namespace gelhold
