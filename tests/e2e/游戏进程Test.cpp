// The harness itself: a game that ends badly must fail the test that ran it.
// Small shell scripts stand in for the game, each misbehaving in one way.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "游戏进程.h"

namespace gelhold {
namespace {

// A shell script installed as the binary under test while it lives.
class 替身游戏 {
public:
    替身游戏(const std::string& name, const std::string& script) : dir(临时目录("harness-" + name)) {
        std::ofstream(dir / "game.sh") << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(dir / "game.sh", std::filesystem::perms::owner_all);
        saved_ = std::exchange(游戏进程::程序, (dir / "game.sh").string());
    }
    ~替身游戏() {
        游戏进程::程序 = saved_;
        std::filesystem::remove_all(dir);
    }
    const std::filesystem::path dir;

private:
    std::string saved_;
};

constexpr const char* 答一次 = "read line\necho '{\"ok\":true}'\n";

struct 结局 {
    const char* 名;
    const char* 脚本;  // after answering the first command
    const char* 失败;  // what the failure says; empty when there must be none
};

std::ostream& operator<<(std::ostream& out, const 结局& e) { return out << e.名; }

class 游戏进程Test : public ::testing::TestWithParam<结局> {};

TEST_P(游戏进程Test, FailsTheTestWhenTheGameEndsBadly) {
    const 结局& e = GetParam();
    替身游戏 game(e.名, std::string(答一次) + e.脚本);
    auto play = [&] {
        游戏进程 g(game.dir, game.dir, 1);
        g.命令("frames 1");
        g.命令("frames 1");
        g.退出();
    };
    if (*e.失败 == '\0')
        play();
    else
        EXPECT_NONFATAL_FAILURE(play(), e.失败);
}

INSTANTIATE_TEST_SUITE_P(
    结局, 游戏进程Test,
    ::testing::Values(结局{"Clean", "read line\necho '{\"ok\":true}'\nread line\nexit 0", ""},
                      结局{"NonZeroExit", "exit 3", "游戏退出码为 3"},
                      结局{"Signal", "kill -SEGV $$", "游戏被信号 11"},
                      结局{"UndefinedBehaviour", "echo 'x.cpp:1:2: runtime error: boom' >&2\nexit 0",
                           "x.cpp:1:2: runtime error: boom"},
                      结局{"LeakAtExit", "read line\necho '==1==ERROR: LeakSanitizer: detected memory leaks' >&2\nexit 0",
                           "消毒器报告了问题"},
                      结局{"Hang", "exec sleep 60", "没有回答“frames 1”"},
                      结局{"NotJson", "read line\necho 'oops'\nexit 0", "的回答不是 JSON"}),
    [](const auto& info) { return std::string(info.param.名); });

TEST(游戏进程, ATestThatExpectsAFailedStartGetsTheCodeAndNoFailure) {
    替身游戏 game("expected", "echo 'gelhold: 无法读取存档' >&2\nexit 1");
    游戏进程 g(game.dir, game.dir, 1);
    g.预期非零退出();
    EXPECT_FALSE(g.命令("panels").value("ok", true));
    EXPECT_TRUE(g.已结束());
    EXPECT_EQ(g.退出(), 1);
}

TEST(游戏进程, AGameLeftRunningIsQuitAndCheckedByTheDestructor) {
    替身游戏 game("forgotten", std::string(答一次) + "read line\nexit 4");
    EXPECT_NONFATAL_FAILURE(
        {
            游戏进程 g(game.dir, game.dir, 1);
            g.命令("frames 1");
        },
        "游戏退出码为 4");
}

}  // namespace
}  // namespace gelhold
