/*
 * Finds the resources from where the binary lies: the source data when run from the build folder,
 * otherwise the installed path.
 */
#include "app/ResourceDirectory.h"

#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace gelhold {

ResourceLayout builtResourceLayout() {
    return {GELHOLD_BUILD_BINARY_DIR, GELHOLD_SOURCE_DATA_DIR, GELHOLD_RESOURCES_FROM_BINARY};
}

std::filesystem::path findResourceDirectory(const std::filesystem::path& binaryFolder, const ResourceLayout& layout) {
    std::error_code error;
    // A build folder that is gone only sets the error code and compares as different, so an
    // installed binary goes on to its own path.
    if (std::filesystem::equivalent(binaryFolder, layout.buildFolder, error)) return layout.sourceData;
    // For example, /usr/bin with ../share/gelhold gives /usr/share/gelhold.
    const std::filesystem::path installed = (binaryFolder / layout.fromInstalledBinary).lexically_normal();
    if (std::filesystem::is_directory(installed / "xml", error)) return installed;
    throw std::runtime_error(fmt::format("找不到游戏资源：应在 {}（其中有 xml/ 文件夹），可用 --resources 指定资源目录",
                                         installed.string()));
}

std::filesystem::path findResourceDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("找不到游戏资源：无法确定程序自身的位置，可用 --resources 指定资源目录");
    return findResourceDirectory(exe.parent_path(), builtResourceLayout());
}

}  // namespace gelhold
