/*
 * Checks a note kept on disk that a machine draws OpenGL in software, filed under a text
 * describing that machine. The tests build a new SoftwareGlMemory for each call on the same path,
 * so an answer can come only through the file and not from an object's memory. A note that cannot
 * be read or written counts as not remembered and raises no error.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/platform/SoftwareGlMemory.h"

namespace gelhold {
namespace {

class SoftwareGlMemoryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() / ("gelhold-opengl-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Neither the folder nor its cache directory is made by SetUp, so rememberSoftware has to
    // create both before it can write.
    std::filesystem::path file() const { return folder_ / "cache" / "opengl"; }

    std::filesystem::path folder_;
};

// The cases below differ from this text by as little as one line, added or dropped, and must not
// match.
constexpr const char* kXvfb = "video x11\ndisplay screen 1280x1200\nDISPLAY=:99\n";

TEST_F(SoftwareGlMemoryFiles, RemembersOnlyTheMachineItWasToldAbout) {
    SoftwareGlMemory(file(), kXvfb).rememberSoftware();
    struct Case {
        const char* machine;
        bool software;
    };
    const Case cases[] = {
        {kXvfb, true},
        // Another display, or the same one with the driver loader steered elsewhere, must ask OpenGL again.
        {"video x11\ndisplay DP-1 2560x1440\nDISPLAY=:0\n", false},
        {"video x11\ndisplay screen 1280x1200\nDISPLAY=:99\nLIBGL_ALWAYS_SOFTWARE=\n", false},
        {"video x11\ndisplay screen 1280x1200\n", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftwareGlMemory(file(), c.machine).remembersSoftware(), c.software) << c.machine;
}

TEST_F(SoftwareGlMemoryFiles, NothingIsRememberedWithoutAFile) {
    EXPECT_FALSE(SoftwareGlMemory(file(), kXvfb).remembersSoftware());
    SoftwareGlMemory({}, kXvfb).rememberSoftware();
    EXPECT_FALSE(SoftwareGlMemory({}, kXvfb).remembersSoftware());
    EXPECT_FALSE(std::filesystem::exists(folder_));
}

TEST_F(SoftwareGlMemoryFiles, AnUnwritableCacheIsNoError) {
    std::filesystem::create_directories(folder_);
    // With a plain file named "cache", the path cache/opengl cannot be created, whatever rights
    // the user has.
    std::ofstream(folder_ / "cache") << "a file where the directory should be";
    EXPECT_NO_THROW(SoftwareGlMemory(file(), kXvfb).rememberSoftware());
    EXPECT_FALSE(SoftwareGlMemory(file(), kXvfb).remembersSoftware());
}

}  // namespace
}  // namespace gelhold
