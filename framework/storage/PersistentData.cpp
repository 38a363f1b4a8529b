/*
 * Keeps the data directory in one function-local static. defaultRoot() works it out on first use,
 * so later environment changes have no effect; setRoot() overrides it.
 */
#include "framework/storage/PersistentData.h"
#include "framework/storage/UserDirectory.h"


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
    return userDirectory("XDG_DATA_HOME", std::filesystem::path(".local") / "share", "data");
}

}  // namespace gelhold
