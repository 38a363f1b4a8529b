// The game's diagnostic lines, read through the driver's `log`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "游戏测试.h"

namespace gelhold {
namespace {

using Lines = std::vector<std::string>;
using 日志Test = 游戏测试;

Lines 日志(游戏进程& g) { return g.必须("log")["log"]; }

// Each video asks the ad glue to load one, which it logs; `log` hands out a
// line once, and a tap that starts no load logs nothing.
TEST_F(日志Test, ARewardedVideoLogsItsLoadOnceThroughLog) {
    auto g = 启动();
    进入存档(*g);
    g->必须("click UI/主页/主页 4");
    g->必须("frames 2");
    日志(*g);
    const int essence = 玩家(*g)["精华"];
    const int gems = 玩家(*g)["宝石"];

    g->必须("click UI/广告/广告 1");
    g->必须("frames 6");
    EXPECT_EQ(日志(*g), (Lines{"调试输出：开始缓存视频"}));
    EXPECT_EQ(日志(*g), Lines{}) << "only the lines since the last call";
    EXPECT_EQ(玩家(*g)["精华"], essence + 10000) << "the video was watched to its end";

    g->必须("click UI/广告/广告 2");
    g->必须("click UI/广告/广告 2");
    g->必须("frames 6");
    EXPECT_EQ(日志(*g), (Lines{"调试输出：开始缓存视频"})) << "a tap while a video loads starts no second load";
    EXPECT_EQ(玩家(*g)["宝石"], gems + 10);
    EXPECT_EQ(g->退出(), 0);
}

}  // namespace
}  // namespace gelhold
