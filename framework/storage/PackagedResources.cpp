/*
 * Turns extensionless resource names into files under one shared root and reads their text. The
 * root starts as the relative path "data" until setRoot() replaces it; readText() relies on
 * locate() and turns its empty result into an exception.
 */
#include "framework/storage/PackagedResources.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/std.h>

namespace gelhold {

namespace {
std::filesystem::path& rootPath() {
    static std::filesystem::path root = "data";
    return root;
}

// Copying into a u8string makes the path constructor treat the bytes as UTF-8.
std::filesystem::path fromUtf8(std::string_view s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}
}  // namespace

void PackagedResources::setRoot(std::filesystem::path root) { rootPath() = std::move(root); }

const std::filesystem::path& PackagedResources::root() { return rootPath(); }

std::filesystem::path PackagedResources::locate(std::string_view resource) {
    // A resource path never climbs out of the resource directory.
    if (resource.empty() || resource.find("..") != std::string_view::npos || resource.front() == '/')
        return {};
    static constexpr std::array extensions{".xml", ".txt", ".png", ".svg", ".ogg", ".wav"};
    const std::filesystem::path base = rootPath() / fromUtf8(resource);
    // Extensions are tried in order: if both "a.xml" and "a.txt" exist, the .xml file wins.
    for (const char* ext : extensions) {
        std::filesystem::path candidate = base;
        // Appended rather than replaced, so a dot in the resource name survives: "v1.2" becomes
        // "v1.2.xml".
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return {};
}

std::string PackagedResources::readText(std::string_view resource) {
    const std::filesystem::path file = locate(resource);
    if (file.empty())
        throw std::runtime_error(
            fmt::format("找不到资源“{}”（在目录 {} 中查找）", resource, rootPath()));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        throw std::runtime_error(fmt::format("无法读取资源“{}”（{}）", resource, file));
    return std::move(text).str();
}

}  // namespace gelhold
