#include "app/ResourceDirectory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gelhold {
namespace {

namespace fs = std::filesystem;

// A scratch tree holding a build folder, a source tree's data/ and two
// prefixes: one with its resources installed, one without.
class ResourceDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("gelhold-resources-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* folder : {"build/app", "source/data/xml", "prefix/bin", "prefix/share/gelhold/xml",
                                   "prefix/lib/games/gelhold/xml", "bare/bin", "bare/share/gelhold"})
            fs::create_directories(root_ / folder);
    }
    void TearDown() override { fs::remove_all(root_); }

    ResourceLayout layout(const fs::path& fromInstalledBinary) const {
        return {root_ / "build/app", root_ / "source/data", fromInstalledBinary};
    }

    fs::path root_;
};

TEST_F(ResourceDirectoryTest, ABinaryUsesTheResourcesOfWhereItWasBuiltOrInstalled) {
    struct Case {
        const char* binaryFolder;
        const char* fromInstalledBinary;
        const char* expected;
    };
    const Case cases[] = {
        {"build/app", "../share/gelhold", "source/data"},
        // The same build folder spelt another way is still the build folder.
        {"build/../build/app/", "../share/gelhold", "source/data"},
        {"prefix/bin", "../share/gelhold", "prefix/share/gelhold"},
        // A data directory other than share/, as CMAKE_INSTALL_DATADIR may choose.
        {"prefix/bin", "../lib/games/gelhold", "prefix/lib/games/gelhold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binaryFolder) + " with " + c.fromInstalledBinary);
        EXPECT_EQ(findResourceDirectory(root_ / c.binaryFolder, layout(c.fromInstalledBinary)),
                  (root_ / c.expected).lexically_normal());
    }
}

TEST_F(ResourceDirectoryTest, AnInstalledBinaryWithoutItsResourcesFailsNamingWhereTheyBelong) {
    struct Case {
        const char* binaryFolder;
        const char* expectedPlace;
    };
    // Never the source tree's data/, though it exists: a broken install must show.
    const Case cases[] = {
        {"bare/bin", "bare/share/gelhold"},  // the folder is there, its tables are not
        {"prefix", "share/gelhold"},         // a binary moved out of bin/ misses them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binaryFolder);
        try {
            findResourceDirectory(root_ / c.binaryFolder, layout("../share/gelhold"));
            ADD_FAILURE() << "found resources for a binary in " << c.binaryFolder;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find((root_ / c.expectedPlace).lexically_normal().string()),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("--resources"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace gelhold
