/*
 * Reads setting files into one shared table and hands values out as text, checked numbers or digit
 * codes. load() reads the packaged file before the user's, so later entries win; each value keeps
 * its source file, which refuse() names when a typed getter rejects the text.
 */
#include "framework/storage/Settings.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "framework/storage/XmlTable.h"

namespace gelhold {

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

void Settings::load(const std::filesystem::path& packaged, const std::filesystem::path& user) {
    // This also drops values from set(), so set() has to come after load() for them to last.
    values_.clear();
    read(packaged);
    if (std::filesystem::exists(user)) read(user);
}

void Settings::read(const std::filesystem::path& file) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(file.c_str());
    if (!result)
        throw std::runtime_error(fmt::format("设置文件 {} 无法读取：{}", file.string(), result.description()));
    for (pugi::xml_node s : doc.child("settings").children("setting")) {
        // empty() on a pugixml attribute means it is absent; a present but blank value="" passes.
        if (s.attribute("key").empty() || s.attribute("value").empty())
            throw std::runtime_error(fmt::format("设置文件 {}：<setting> 需要 key 和 value 两个属性", file.string()));
        values_[s.attribute("key").value()] = {s.attribute("value").value(), file};
    }
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    const Value* v = values_.find(key);
    return v ? v->text : fallback;
}

void Settings::refuse(const std::string& key, const Value& v, const std::string& expected) {
    throw std::runtime_error(fmt::format("设置文件 {}：{}=\"{}\"：{}", v.file.empty() ? "（程序内设定）" : v.file.string(),
                                         key, v.text, expected));
}

float Settings::number(const std::string& key, float fallback, float lowest, float highest) const {
    const Value* v = values_.find(key);
    if (!v) return fallback;
    float n = 0;
    // parseNumber() already rejects NaN, which would slip through both range comparisons.
    if (!parseNumber(v->text, n) || n < lowest || n > highest)
        refuse(key, *v, fmt::format("应为 {} 到 {} 之间的数", lowest, highest));
    return n;
}

// The code stays text so that leading zeros survive: with count 3, "007" passes while "7" and
// "+12" are refused.
std::string Settings::digits(const std::string& key, std::size_t count) const {
    const std::string expected = fmt::format("应为 {} 位数字", count);
    const Value* v = values_.find(key);
    if (!v) throw std::runtime_error(fmt::format("设置中没有 {}：{}", key, expected));
    const bool digitsOnly = std::all_of(v->text.begin(), v->text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (v->text.size() != count || !digitsOnly) refuse(key, *v, expected);
    return v->text;
}

}  // namespace gelhold
