#pragma once

#include <filesystem>
#include <string>

#include "framework/core/OrderedMap.h"

namespace gelhold {

// Values chosen for this installation (the rewarded-video unit id, the
// player-group link, the two three-digit gift codes, the font path…):
// data/settings.xml, overridden key by key by settings.xml in the config
// directory. Each is <setting key="…" value="…"/>.
class Settings {
public:
    static Settings& instance();

    // Throws std::runtime_error naming the file for a malformed file.
    void load(const std::filesystem::path& packaged, const std::filesystem::path& user);
    std::string get(const std::string& key, const std::string& fallback = {}) const;
    // A number from lowest to highest, both included; `fallback` when no file
    // sets the key. Anything else throws std::runtime_error naming the file
    // that set the value, the key and the range.
    float number(const std::string& key, float fallback, float lowest, float highest) const;
    // A code of exactly `count` decimal digits, as a player types it. Anything
    // else throws as number() does; so does a key that no file sets.
    std::string digits(const std::string& key, std::size_t count) const;
    void set(const std::string& key, std::string value) { values_[key] = {std::move(value), {}}; }

private:
    struct Value {
        std::string text;
        // Where the text was written; empty for a value set by the program.
        std::filesystem::path file;
    };

    void read(const std::filesystem::path& file);
    // Throws std::runtime_error naming where the value came from and what was expected.
    [[noreturn]] static void refuse(const std::string& key, const Value& v, const std::string& expected);
    OrderedMap<std::string, Value> values_;
};

}  // namespace gelhold
