#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "framework/core/Range.h"

namespace gelhold {

// A configuration table that cannot be used: the message names the table, the
// line of the row, the element and attribute, and what was expected, so that
// whoever edits the table can mend it without a debugger.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlRow;
struct XmlDocument;

// Whole-text conversion of a plain number, int or float ("12abc" is as wrong
// as "abc", and a float must be finite). Shared by the tables and the settings.
template <class T>
bool parseNumber(std::string_view text, T& out);

// One attribute of a row, read by position; its conversions throw TableError.
class XmlAttribute {
public:
    XmlAttribute(const XmlRow& row, pugi::xml_attribute attribute, std::size_t position);

    std::string_view name() const { return attribute_.name(); }
    std::string_view value() const { return attribute_.value(); }

    int asInt() const;
    float asFloat() const;
    // Weights, multipliers and factors: a number below 0 has no meaning there.
    int asNonNegativeInt() const;
    float asNonNegativeFloat() const;
    // "a-b": the text is split at every "-" and the first two parts are the
    // bounds, so a bound can never be negative.
    Range<int> asIntRange() const;
    Range<float> asFloatRange() const;

    [[noreturn]] void fail(std::string_view expected) const;

private:
    template <class T>
    T asNumber(bool nonNegative) const;
    template <class T>
    Range<T> asRange(const char* what) const;

    const XmlRow* row_;
    pugi::xml_attribute attribute_;
    std::size_t position_;
};

// One element of a table with what it needs to report errors in place.
class XmlRow {
public:
    XmlRow(std::shared_ptr<const XmlDocument> document, pugi::xml_node node);

    std::string_view elementName() const { return node_.name(); }
    int line() const;
    std::string innerText() const { return node_.child_value(); }

    std::size_t attributeCount() const;
    // The attribute at a position; throws when the row has fewer.
    XmlAttribute attribute(std::size_t position) const;
    std::vector<XmlAttribute> attributes() const;

    // The child element at a position; throws when the row has fewer.
    XmlRow child(std::size_t position) const;
    std::vector<XmlRow> children() const;

    // "表“地形”第 12 行 <深度>"
    std::string where() const;
    [[noreturn]] void fail(std::string_view problem) const;

private:
    std::shared_ptr<const XmlDocument> document_;
    pugi::xml_node node_;
};

// A table read from the packaged text resource "xml/" + name: its rows are the
// children of the root element "数据", in document order.
class XmlTable {
public:
    // Parses text; throws TableError for malformed XML or a missing "数据" root.
    XmlTable(std::string name, std::string text);

    // Reads the packaged resource "xml/" + name.
    static XmlTable load(const std::string& name);

    const std::string& name() const;
    const std::vector<XmlRow>& rows() const { return rows_; }
    // The row at a position; throws naming the table when there are fewer.
    const XmlRow& row(std::size_t position) const;

    // "表“天赋”：…", for a problem of the table as a whole (a row that is missing).
    [[noreturn]] void fail(std::string_view problem) const;

private:
    std::shared_ptr<const XmlDocument> document_;
    std::vector<XmlRow> rows_;
};

}  // namespace gelhold
