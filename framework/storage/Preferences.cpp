#include "framework/storage/Preferences.h"

#include <charconv>
#include <fstream>

#include <fmt/format.h>

#include "framework/core/Log.h"

namespace gelhold {

Preferences& Preferences::instance() {
    static Preferences preferences;
    return preferences;
}

void Preferences::open(const std::filesystem::path& configDirectory) {
    file_ = configDirectory / "preferences.txt";
    values_.clear();
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.rfind('=');
        if (eq == std::string::npos) continue;
        float value = 0;
        const char* begin = line.data() + eq + 1;
        const char* end = line.data() + line.size();
        // A damaged line is skipped; the value falls back to its default.
        if (auto [p, e] = std::from_chars(begin, end, value); e == std::errc{} && p == end)
            values_[line.substr(0, eq)] = value;
    }
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    const float* v = values_.find(key);
    return v ? *v : fallback;
}

void Preferences::setFloat(const std::string& key, float value) {
    // Writing back what the file already says (as start-up does) costs a write and changes nothing.
    if (const float* v = values_.find(key); v != nullptr && *v == value) return;
    values_[key] = value;
    save();
}

void Preferences::save() const {
    if (file_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::ofstream out(file_, std::ios::trunc);
    for (const auto& [key, value] : values_) out << key << '=' << fmt::format("{}", value) << '\n';
    // Preferences are a convenience: a failed write is reported, not fatal.
    if (!out) Log::write("无法写入偏好设置 " + file_.string());
}

}  // namespace gelhold
