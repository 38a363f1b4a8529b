/*
 * Checks the two ways a log line can go: straight to standard error, or into a store that
 * takeLines hands out and empties. keepLines switches between them for the whole process, so the
 * fixture restores printing after each test. The later tests cover writing from several threads
 * and two parts of the engine that fall back on the log.
 */
#include "framework/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/services/提示接收者.h"
#include "framework/storage/Preferences.h"

namespace gelhold {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

using Lines = std::vector<std::string>;

// Every test starts and ends printing, with nothing kept.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::takeLines(); }
    // The lines are taken before keeping stops, because stopping prints whatever is still kept.
    void TearDown() override {
        Log::takeLines();
        Log::keepLines(false);
    }
};

TEST_F(LogTest, PrintedLinesGoToStandardErrorOneALine) {
    CaptureStderr();
    Log::write("玩家获胜");
    Log::write("离队一个史莱姆");
    EXPECT_EQ(GetCapturedStderr(), "gelhold: 玩家获胜\ngelhold: 离队一个史莱姆\n");
    EXPECT_TRUE(Log::takeLines().empty()) << "a printed line is not kept as well";
}

TEST_F(LogTest, KeptLinesAreHandedOutOnceInOrderAndNotPrinted) {
    Log::keepLines(true);
    CaptureStderr();
    Log::write("调试输出：开始缓存视频");
    Log::write("玩家失败");
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(Log::takeLines(), (Lines{"调试输出：开始缓存视频", "玩家失败"}));
    EXPECT_TRUE(Log::takeLines().empty()) << "only the lines since the last call";
    Log::write("离队一个史莱姆");
    EXPECT_EQ(Log::takeLines(), (Lines{"离队一个史莱姆"}));
}

TEST_F(LogTest, LinesStillKeptWhenKeepingStopsArePrintedThen) {
    Log::keepLines(true);
    Log::write("玩家获胜");
    // Capturing starts only after the first line was written. That line in the output therefore
    // proves it was printed when keeping stopped and not when it was written.
    CaptureStderr();
    Log::keepLines(false);
    Log::write("玩家失败");
    EXPECT_EQ(GetCapturedStderr(), "gelhold: 玩家获胜\ngelhold: 玩家失败\n");
    EXPECT_TRUE(Log::takeLines().empty());
}

TEST_F(LogTest, LinesOfSeveralThreadsAllArriveWholeAndInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    Log::keepLines(true);
    {
        // The threads join when this vector goes at the end of the block, so every line has been
        // written before they are taken.
        std::vector<std::jthread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([t] {
                for (int i = 0; i < kLines; ++i) Log::write(std::to_string(t) + ":" + std::to_string(i));
            });
    }
    const std::vector<std::string> lines = Log::takeLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // Holds the number expected next from each thread. Threads may interleave, so 0:0, 2:0, 0:1 is
    // fine, but 0:1 before 0:0 fails.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        const auto colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << line;
        const int t = std::stoi(line.substr(0, colon));
        ASSERT_EQ(std::stoi(line.substr(colon + 1)), next[static_cast<std::size_t>(t)]++) << line;
    }
}

// The engine's own writers that have no better place for a line.
TEST_F(LogTest, AMessageWithNoToastHostGoesToTheLog) {
    // Without a receiver the message has nowhere to be shown.
    设置提示接收者(nullptr);
    Log::keepLines(true);
    显示提示("史莱姆加入了队伍");
    EXPECT_EQ(Log::takeLines(), (Lines{"史莱姆加入了队伍"}));
}

TEST_F(LogTest, APreferenceThatCannotBeWrittenIsLoggedAndKept) {
    // A file where the directory should be: nothing can be written below it.
    const auto blocker = std::filesystem::temp_directory_path() / "gelhold-log-test-blocker";
    std::filesystem::remove_all(blocker);
    // The temporary stream closes at the end of this statement, so the file is there before
    // Preferences is opened on it.
    std::ofstream(blocker) << "not a directory";
    Preferences::instance().open(blocker);
    // Keeping starts after the opening, so the line expected below comes from the failed write.
    Log::keepLines(true);
    Preferences::instance().setFloat("音乐", 0);
    EXPECT_EQ(Log::takeLines(), (Lines{"无法写入偏好设置 " + (blocker / "preferences.txt").string()}));
    // The fallback is 1, so reading 0 shows that the value itself was kept.
    EXPECT_EQ(Preferences::instance().getFloat("音乐", 1), 0.0f) << "the value holds for this run";
    std::filesystem::remove_all(blocker);
}

}  // namespace
}  // namespace gelhold
