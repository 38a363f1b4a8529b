#include "app/ResourceDirectory.h"

#include <system_error>

namespace gelhold {

std::filesystem::path findResourceDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "gelhold";
        if (std::filesystem::is_directory(installed / "xml")) return installed;
    }
    return GELHOLD_SOURCE_DATA_DIR;
}

}  // namespace gelhold
