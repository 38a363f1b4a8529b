// Every clip the game names is shipped and decodes, and the generators
// under tools/ still make exactly the files that are shipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "framework/audio/AudioSource.h"
#include "framework/audio/音频名.h"
#include "framework/platform/SdlPlatform.h"
#include "framework/storage/PackagedResources.h"

namespace gelhold {
namespace {

const std::filesystem::path kData = GELHOLD_SOURCE_DATA_DIR;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(音频资源, EveryClipTheGameNamesIsShippedAndDecodes) {
    PackagedResources::setRoot(kData);
    SdlPlatform platform({.headless = true, .audio = true});
    ASSERT_TRUE(platform.audioOpen());
    AudioDevice& device = *AudioDevice::installed();
    for (const char* clip : 音频名::全部) {
        const std::filesystem::path file = PackagedResources::locate(clip);
        ASSERT_FALSE(file.empty()) << clip << " is not under " << kData;
        const int handle = device.play(file.string(), false, 0);
        EXPECT_GE(handle, 0) << file << " does not decode";
        device.stop(handle);
    }
}

// Each generator, run into an empty folder, writes byte for byte what data/
// holds: the shipped files are the script's and nobody else's.
TEST(音频资源, TheGeneratorsRemakeTheShippedFilesExactly) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 runs the generators";
    const struct {
        const char* script;
        const char* folder;  // what it writes, under the data folder
    } generators[] = {
        {"tools/audio/音频.py", "音频"},
        {"tools/art/设置素材.py", "界面"},
    };
    const auto out = std::filesystem::temp_directory_path() / ("gelhold-generators-" + std::to_string(getpid()));
    for (const auto& g : generators) {
        SCOPED_TRACE(g.script);
        std::filesystem::remove_all(out);
        const auto script = kData.parent_path() / g.script;
        ASSERT_EQ(std::system(("python3 '" + script.string() + "' '" + out.string() + "'").c_str()), 0);
        int files = 0;
        for (const auto& made : std::filesystem::directory_iterator(out / g.folder)) {
            const auto shipped = kData / g.folder / made.path().filename();
            EXPECT_TRUE(contents(made.path()) == contents(shipped)) << shipped << " is not what the script makes";
            ++files;
        }
        EXPECT_GT(files, 0);
    }
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace gelhold
