// Closing the game on the main page keeps every day that was played, however
// the game is closed: the driver's quit, a termination signal, or the end of
// its input.
#include <gtest/gtest.h>

#include <vector>

#include "游戏测试.h"

namespace gelhold {
namespace {

using json = nlohmann::json;

class 关闭Test : public 游戏测试, public ::testing::WithParamInterface<关闭方式> {};

TEST_P(关闭Test, TheDaysPlayedOnTheMainPageAreThereAfterARestart) {
    json played;
    {
        auto g = 启动();
        进入存档(*g);
        // Three cards that stay on the main page (an enemy card would open a battle over it).
        const json state = 状态(*g);
        const json& cards = 当前存档(state)["卡牌数组"];
        std::vector<int> peaceful;
        for (int i = 0; i < static_cast<int>(cards.size()) && peaceful.size() < 3; ++i)
            if (表行(state, "卡牌类型表", cards[i]["类型"])["索引"].get<int>() < 4) peaceful.push_back(i);
        ASSERT_EQ(peaceful.size(), 3u);
        for (int card : peaceful) {
            g->必须("click-item UI/主页/主页 翻牌列表 " + std::to_string(card));
            g->必须("frames 2");
        }
        played = 玩家(*g);
        ASSERT_EQ(played["游戏时间"], 4) << "three cards, three days";
        EXPECT_EQ(关闭(*g, GetParam().how), 0) << "a close is no crash";
    }
    auto g = 启动();
    const json slot = g->必须("state")["存档数据"]["存档数组"][0];
    EXPECT_EQ(slot["游戏时间"], played["游戏时间"]);
    EXPECT_EQ(slot["卡牌数组"], played["卡牌数组"]) << "the turned cards stay turned";
    EXPECT_EQ(slot["_食物"], played["_食物"]);
    EXPECT_EQ(g->退出(), 0);
}

INSTANTIATE_TEST_SUITE_P(方式, 关闭Test,
                         ::testing::ValuesIn(k关闭方式),
                         [](const auto& info) { return std::string(info.param.名); });

}  // namespace
}  // namespace gelhold
