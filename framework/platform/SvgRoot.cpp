/*
 * Scans just the root tag of an SVG, without an XML parser, and rewrites that tag to change the
 * drawn size. parse() records the size, the viewBox and the byte offsets of the attributes;
 * stretchedTo() applies those offsets to the text it is given, so that must be the very text that
 * was parsed. Everything outside the root's attributes is copied through unchanged.
 */
#include "framework/platform/SvgRoot.h"

#include <cmath>
#include <cstdlib>
#include <array>
#include <map>
#include <sstream>

#include <fmt/format.h>

namespace gelhold {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the root element's name starts: the first "<svg" that is a whole
// tag name, past any declaration, doctype or comment.
std::size_t findRoot(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        if (text.substr(at, 4) == "<!--") {
            // The search resumes at the comment's end, so an "<svg" written inside it is passed
            // over. A comment that never closes means no root.
            at = text.find("-->", at + 4);
            if (at == std::string_view::npos) return at;
            continue;
        }
        const std::size_t after = at + 4;
        // The character after the name decides: "<svg>" and "<svg width" match, "<svgfoo" and
        // "<svg:svg" do not.
        if (text.substr(at, 4) == "<svg" && after < text.size() &&
            (isSpace(text[after]) || text[after] == '>' || text[after] == '/'))
            return at;
        ++at;
    }
    return at;
}

// std::less<> lets the map be searched with a string_view without building a string.
struct Tag {
    std::map<std::string, std::string, std::less<>> attributes;
    std::size_t end = 0;  // the '>' or "/>" that closes it
};

// name="value" or name='value' pairs up to the end of the tag; nullopt when the tag never ends.
std::optional<Tag> parseAttributes(std::string_view text, std::size_t from) {
    Tag tag;
    std::size_t i = from;
    while (true) {
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>' || text.substr(i, 2) == "/>") {
            tag.end = i;
            return tag;
        }
        const std::size_t nameBegin = i;
        while (i < text.size() && text[i] != '=' && !isSpace(text[i]) && text[i] != '>') ++i;
        const std::string name(text.substr(nameBegin, i - nameBegin));
        while (i < text.size() && isSpace(text[i])) ++i;
        // The name is not stored, so stretchedTo() leaves such an attribute out of the rewritten
        // tag.
        if (i >= text.size() || text[i] != '=') {
            if (name.empty()) return std::nullopt;
            continue;  // an attribute without a value
        }
        ++i;
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
        const char quote = text[i++];
        // Jumping to the matching quote means a '>' inside a value does not end the tag.
        const std::size_t close = text.find(quote, i);
        if (close == std::string_view::npos) return std::nullopt;
        // The value is kept as written, entities included, so it can be written back unchanged. A
        // repeated name keeps its last value.
        tag.attributes[name] = std::string(text.substr(i, close - i));
        i = close + 1;
    }
}

// A length in plain numbers or pixels; nullopt for any other unit.
std::optional<float> pixels(const std::string& value) {
    const char* begin = value.c_str();
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    // strtof did not move when there was no number. "32px" leaves "px" and gives 32; "10mm" leaves
    // "mm" and "100%" leaves "%", and both are refused below.
    if (end == begin || !std::isfinite(v) || v <= 0) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && isSpace(unit.back())) unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

// The four numbers of a viewBox, separated by spaces or commas.
std::optional<std::array<float, 4>> viewBoxNumbers(const std::string& value) {
    std::string spaced = value;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    std::array<float, 4> v{};
    for (float& n : v)
        if (!(in >> n)) return std::nullopt;
    // The origin may be negative, but the box needs a positive width and height.
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return v;
}

}  // namespace

std::optional<SvgRoot> SvgRoot::parse(std::string_view svg) {
    const std::size_t at = findRoot(svg);
    if (at == std::string_view::npos) return std::nullopt;
    const std::optional<Tag> tag = parseAttributes(svg, at + 4);
    if (!tag) return std::nullopt;
    // Returns a pointer into `tag`, valid while that lives, or nullptr when the attribute is
    // absent.
    const auto attribute = [&](std::string_view name) -> const std::string* {
        const auto found = tag->attributes.find(name);
        return found == tag->attributes.end() ? nullptr : &found->second;
    };
    SvgRoot root;
    root.attributesBegin_ = at + 4;
    root.attributesEnd_ = tag->end;
    std::optional<std::array<float, 4>> box;
    if (const std::string* v = attribute("viewBox")) {
        box = viewBoxNumbers(*v);
        if (!box) return std::nullopt;
        root.viewBox_ = *v;
    }
    // Without a width or height the picture is as large as its user coordinates.
    const std::string* w = attribute("width");
    const std::string* h = attribute("height");
    // The viewBox stands in for an absent width, not for one that pixels() refuses: width="100%"
    // gives no size even beside a viewBox. With height="50" alone and a viewBox of "0 0 100 80"
    // the picture is 100 × 50.
    const std::optional<float> width = w ? pixels(*w) : box ? std::optional((*box)[2]) : std::nullopt;
    const std::optional<float> height = h ? pixels(*h) : box ? std::optional((*box)[3]) : std::nullopt;
    if (!width || !height) return std::nullopt;
    root.width_ = *width;
    root.height_ = *height;
    const std::string* aspect = attribute("preserveAspectRatio");
    const bool stretches = aspect != nullptr && aspect->find("none") != std::string::npos;
    // Compares the two shapes by cross-multiplying, with a tolerance that grows with the picture.
    // A 100 × 50 box in 200 × 100 differs by 0 and fits; in 200 × 200 it differs by 10000, above
    // the tolerance of 40, so it would be drawn with margins.
    root.keepsAspectInOtherShape_ =
        box && !stretches && std::abs((*box)[2] * root.height_ - (*box)[3] * root.width_) > 1e-3f * root.width_ * root.height_;
    return root;
}

int SvgRoot::pixelWidth() const { return static_cast<int>(std::ceil(width_)); }
int SvgRoot::pixelHeight() const { return static_cast<int>(std::ceil(height_)); }

std::optional<std::string> SvgRoot::stretchedTo(std::string_view svg, int width, int height) const {
    if (keepsAspectInOtherShape_) return std::nullopt;
    const std::optional<Tag> tag = parseAttributes(svg, attributesBegin_);
    if (!tag) return std::nullopt;
    // Each attribute brings its own leading space, since the text kept before it ends right after
    // "<svg". A value containing a double quote was delimited by single quotes, so it can hold
    // none of those and is written back between them.
    std::string root;
    for (const auto& [name, value] : tag->attributes)
        if (name != "width" && name != "height" && name != "viewBox" && name != "preserveAspectRatio")
            root += value.find('"') == std::string::npos ? fmt::format(" {}=\"{}\"", name, value)
                                                         : fmt::format(" {}='{}'", name, value);
    // The user coordinates stay those of the picture at its own size.
    const std::string box = viewBox_.empty() ? fmt::format("0 0 {} {}", width_, height_) : viewBox_;
    // "none" lets each axis scale on its own: a 24 × 24 picture without a viewBox, asked for at 48
    // × 96, gets the box "0 0 24 24" and is drawn 2 times as wide and 4 times as high.
    root += fmt::format(R"( width="{}" height="{}" viewBox="{}" preserveAspectRatio="none")", width, height, box);
    std::string out;
    out.reserve(svg.size() + 64);
    out.append(svg.substr(0, attributesBegin_));
    out.append(root);
    // Continues from the closing '>' or "/>", so a self-closing root stays one.
    out.append(svg.substr(attributesEnd_));
    return out;
}

}  // namespace gelhold
