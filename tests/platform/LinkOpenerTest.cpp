/*
 * Checks which links are accepted and how the opener program is started for them. A table covers
 * isOpenableLink alone. The fixture puts a small shell script in the opener's place, which records
 * its arguments and its standard output in files. The script runs as a process of its own, so a
 * test calls waitForAll before it looks at those files.
 */
#include "framework/platform/LinkOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace gelhold {
namespace {

struct LinkCase {
    const char* url;
    bool accepted;
};

class OpenableLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenableLinkTest, OnlyWebLinksAreHandedOn) {
    EXPECT_EQ(isOpenableLink(GetParam().url), GetParam().accepted) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Links, OpenableLinkTest,
    ::testing::Values(LinkCase{"https://example.org/group?id=1", true}, LinkCase{"http://example.org", true},
                      LinkCase{"HTTPS://EXAMPLE.ORG", true}, LinkCase{"https://example.org/a;b&c|d$(e)", true},
                      LinkCase{"", false}, LinkCase{"https://", false}, LinkCase{"https:///etc/passwd", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"--help", false}, LinkCase{"example.org", false},
                      LinkCase{"https://example.org/a b", false}, LinkCase{"https://example.org/\nrm", false},
                      LinkCase{"https://example.org/\x7f", false}));

// An opener that writes how many arguments it got, then each on its own line.
class RecordingOpener : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("gelhold-opener-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        script_ = dir_ / "opener";
        // The temporary stream closes the file at the end of the statement; a script still open
        // for writing could not be executed. The script asks for /proc/$$/fd/1 because readlink's
        // own output is the pipe of the $( ) around it.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir_ / "args").string()
                               << "'\nout=$(readlink /proc/$$/fd/1)\nprintf '%s\\n' \"$out\" > '" << (dir_ / "stdout").string()
                               << "'\n";
        chmod(script_.c_str(), 0755);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string recorded(const char* file = "args") const {
        // A file that was never written reads as an empty string.
        std::ifstream in(dir_ / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
    std::filesystem::path script_;
};

TEST_F(RecordingOpener, TheLinkIsOneArgumentAndNoShellReadsIt) {
    LinkOpener opener(script_.string());
    // ${IFS} takes the place of a space, which would get the link refused before the opener ran.
    const std::string url = "https://example.org/?q=1;touch${IFS}pwned&x=`id`";
    ASSERT_TRUE(opener.open(url));
    opener.waitForAll();
    EXPECT_EQ(recorded(), "1\n" + url + "\n");
    EXPECT_EQ(recorded("stdout"), "/dev/null\n") << "our standard output carries the driver's answers";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(RecordingOpener, ARefusedLinkStartsNothing) {
    LinkOpener opener(script_.string());
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // Gives a script started by mistake the time to write its file before the check that there is
    // none.
    opener.waitForAll();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "args"));
}

TEST(LinkOpener, AMissingOpenerIsAFailure) {
    LinkOpener opener("gelhold-no-such-opener-program");
    EXPECT_FALSE(opener.open("https://example.org"));
}

}  // namespace
}  // namespace gelhold
