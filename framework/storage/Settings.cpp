#include "framework/storage/Settings.h"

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
        if (s.attribute("key").empty() || s.attribute("value").empty())
            throw std::runtime_error(fmt::format("设置文件 {}：<setting> 需要 key 和 value 两个属性", file.string()));
        values_[s.attribute("key").value()] = {s.attribute("value").value(), file};
    }
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    const Value* v = values_.find(key);
    return v ? v->text : fallback;
}

float Settings::number(const std::string& key, float fallback, float lowest, float highest) const {
    const Value* v = values_.find(key);
    if (!v) return fallback;
    float n = 0;
    if (!parseNumber(v->text, n) || n < lowest || n > highest)
        throw std::runtime_error(fmt::format("设置文件 {}：{}=\"{}\"：应为 {} 到 {} 之间的数",
                                             v->file.empty() ? "（程序内设定）" : v->file.string(), key, v->text,
                                             lowest, highest));
    return n;
}

}  // namespace gelhold
