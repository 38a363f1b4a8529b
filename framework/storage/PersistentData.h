#pragma once

#include <filesystem>

namespace gelhold {

// The app's persistent data directory ($XDG_DATA_HOME/gelhold by default, or
// --data-dir): where the save file lives.
class PersistentData {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // $XDG_DATA_HOME/gelhold, else ~/.local/share/gelhold.
    static std::filesystem::path defaultRoot();
};

}  // namespace gelhold
