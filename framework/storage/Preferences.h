#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "framework/core/OrderedMap.h"

namespace gelhold {

// The per-user preferences: float values by key, kept in
// <config dir>/preferences.txt ("key=value" lines) and written on every change.
class Preferences {
public:
    static Preferences& instance();

    // Where the file lives; reads it (a missing file is an empty store).
    void open(const std::filesystem::path& configDirectory);

    bool has(const std::string& key) const { return values_.contains(key); }
    float getFloat(const std::string& key, float fallback) const;
    void setFloat(const std::string& key, float value);

private:
    void save() const;

    std::filesystem::path file_;
    OrderedMap<std::string, float> values_;
};

}  // namespace gelhold
