/*
 * Parses a packaged XML table and gives checked access to its rows and attributes by position.
 * XmlTable parses the text, requires the 数据 root and builds its rows; rows share the document, and
 * attributes read their text as numbers or ranges. Errors travel upwards: an attribute adds its
 * position and value, its row adds table and line, and the result is thrown as TableError.
 */
#include "framework/storage/XmlTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "framework/storage/PackagedResources.h"

namespace gelhold {

// The parsed document and the text it came from (needed to turn a node's byte
// offset into a line number); rows share it.
struct XmlDocument {
    std::string table;
    std::string text;
    pugi::xml_document document;

    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(text));
        return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
    }
};

namespace {

std::string_view trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

template <class T>
constexpr const char* numberKind() {
    return std::is_floating_point_v<T> ? "小数" : "整数";
}

}  // namespace

// On failure out may already be changed: for "12px" it holds 12 although the result is false.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    text = trim(text);
    if (text.empty()) return false;
    // std::from_chars does not accept a leading plus.
    if (text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    // from_chars reads "inf" and "nan" as floating-point values, so they are refused here.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// The template body is in this source file, so other files can link only to these two
// instantiations.
template bool parseNumber<int>(std::string_view, int&);
template bool parseNumber<float>(std::string_view, float&);

// ---- XmlAttribute ----------------------------------------------------------

XmlAttribute::XmlAttribute(const XmlRow& row, pugi::xml_attribute attribute, std::size_t position)
    : row_(&row), attribute_(attribute), position_(position) {}

void XmlAttribute::fail(std::string_view expected) const {
    row_->fail(fmt::format("第 {} 个属性 {}=\"{}\"：应为{}", position_ + 1, name(), value(), expected));
}

// The sign is tested only after a successful parse; "-3" passes asInt() but fails
// asNonNegativeInt().
template <class T>
T XmlAttribute::asNumber(bool nonNegative) const {
    T v = 0;
    if (!parseNumber(value(), v) || (nonNegative && v < 0))
        fail(fmt::format("一个{}{}", nonNegative ? "不小于 0 的" : "", numberKind<T>()));
    return v;
}

int XmlAttribute::asInt() const { return asNumber<int>(false); }
float XmlAttribute::asFloat() const { return asNumber<float>(false); }
int XmlAttribute::asNonNegativeInt() const { return asNumber<int>(true); }
float XmlAttribute::asNonNegativeFloat() const { return asNumber<float>(true); }

// The first dash separates the bounds, so the lower one can't be negative: "-5-10" leaves an empty
// lower part and fails.
template <class T>
Range<T> XmlAttribute::asRange(const char* what) const {
    const std::string_view text = value();
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) fail(fmt::format("用“-”连接的范围（{}）", what));
    const std::string_view rest = text.substr(dash + 1);
    // A second dash ends the upper bound: "10-20-30" gives 10 and 20.
    const std::string_view upper = rest.substr(0, rest.find('-'));
    Range<T> r{};
    if (!parseNumber(text.substr(0, dash), r.lower) || !parseNumber(upper, r.upper))
        fail(fmt::format("用“-”连接的范围（{}）", what));
    return r;
}

Range<int> XmlAttribute::asIntRange() const { return asRange<int>("两个整数，如 10-20"); }
Range<float> XmlAttribute::asFloatRange() const { return asRange<float>("两个小数，如 0.5-1.5"); }

// ---- XmlRow ----------------------------------------------------------------

XmlRow::XmlRow(std::shared_ptr<const XmlDocument> document, pugi::xml_node node)
    : document_(std::move(document)), node_(node) {}

int XmlRow::line() const { return document_->lineAt(node_.offset_debug()); }

std::string XmlRow::where() const {
    return fmt::format("表“{}”第 {} 行 <{}>", document_->table, line(), elementName());
}

void XmlRow::fail(std::string_view problem) const {
    throw TableError(fmt::format("{}：{}", where(), problem));
}

std::size_t XmlRow::attributeCount() const {
    return static_cast<std::size_t>(std::distance(node_.attributes_begin(), node_.attributes_end()));
}

// The attribute keeps a pointer to this row for its error messages, so it must not outlive the
// row.
XmlAttribute XmlRow::attribute(std::size_t position) const {
    std::size_t i = 0;
    for (pugi::xml_attribute a : node_.attributes())
        if (i++ == position) return XmlAttribute(*this, a, position);
    fail(fmt::format("至少需要 {} 个属性，只有 {} 个", position + 1, attributeCount()));
}

std::vector<XmlAttribute> XmlRow::attributes() const {
    std::vector<XmlAttribute> list;
    std::size_t i = 0;
    for (pugi::xml_attribute a : node_.attributes()) list.emplace_back(*this, a, i++);
    return list;
}

// Every child node counts as a row, as the tables are read: text or a
// processing instruction between rows is reported rather than skipped.
std::vector<XmlRow> XmlRow::children() const {
    std::vector<XmlRow> list;
    for (pugi::xml_node n : node_.children()) {
        // The list holds just the elements before this node, so its size plus one is the node's
        // position.
        if (n.type() != pugi::node_element)
            XmlRow(document_, node_).fail(fmt::format("子节点应为元素，第 {} 个子节点是文字“{}”",
                                                      list.size() + 1, trim(n.value())));
        list.emplace_back(document_, n);
    }
    return list;
}

XmlRow XmlRow::child(std::size_t position) const {
    // Builds the full list first, so stray text anywhere among the children fails even when the
    // wanted child comes before it.
    std::vector<XmlRow> list = children();
    if (position >= list.size())
        fail(fmt::format("至少需要 {} 个子元素，只有 {} 个", position + 1, list.size()));
    return list[position];
}

// ---- XmlTable --------------------------------------------------------------

XmlTable::XmlTable(std::string name, std::string text) {
    auto doc = std::make_shared<XmlDocument>();
    doc->table = std::move(name);
    // load_buffer() parses a copy, so this text keeps its line breaks for lineAt().
    doc->text = std::move(text);
    // Comments are dropped, as is whitespace between elements; a note at the
    // top of a table is therefore free.
    const pugi::xml_parse_result parsed =
        doc->document.load_buffer(doc->text.data(), doc->text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw TableError(fmt::format("表“{}”第 {} 行：XML 格式错误：{}", doc->table,
                                     doc->lineAt(parsed.offset), parsed.description()));
    const pugi::xml_node root = doc->document.child("数据");
    // fail() needs document_, which is not set yet, so the constructor throws directly.
    if (!root)
        throw TableError(fmt::format("表“{}”：缺少根元素 <数据>", doc->table));
    document_ = std::move(doc);
    // Top-level rows are checked here, so a stray text node stops the table from being built;
    // deeper levels are checked when children() is called on them.
    rows_ = XmlRow(document_, root).children();
}

XmlTable XmlTable::load(const std::string& name) {
    return XmlTable(name, PackagedResources::readText("xml/" + name));
}

const std::string& XmlTable::name() const { return document_->table; }

// The reference points into rows_, so it is valid only while the table's rows live.
const XmlRow& XmlTable::row(std::size_t position) const {
    if (position >= rows_.size())
        fail(fmt::format("<数据> 至少需要 {} 个子元素，只有 {} 个", position + 1, rows_.size()));
    return rows_[position];
}

void XmlTable::fail(std::string_view problem) const {
    throw TableError(fmt::format("表“{}”：{}", name(), problem));
}

}  // namespace gelhold
