#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gelhold {

// Packaged resources are addressed by path without extension ("xml/地形",
// "UI/主页/主页"), relative to one resource directory chosen at start-up.
class PackagedResources {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The file behind a resource path, or an empty path when there is none.
    static std::filesystem::path locate(std::string_view resource);

    // The whole text of a text resource; throws std::runtime_error naming the
    // resource and the directory searched when it is missing or unreadable.
    static std::string readText(std::string_view resource);
};

}  // namespace gelhold
