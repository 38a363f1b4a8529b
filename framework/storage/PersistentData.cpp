#include "framework/storage/PersistentData.h"

#include <cstdlib>

namespace gelhold {

namespace {
std::filesystem::path& rootPath() {
    static std::filesystem::path root = PersistentData::defaultRoot();
    return root;
}
}  // namespace

void PersistentData::setRoot(std::filesystem::path root) { rootPath() = std::move(root); }

const std::filesystem::path& PersistentData::root() { return rootPath(); }

std::filesystem::path PersistentData::defaultRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / "gelhold";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "gelhold";
    return std::filesystem::current_path() / "gelhold-data";
}

}  // namespace gelhold
