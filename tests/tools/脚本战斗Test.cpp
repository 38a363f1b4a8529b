// The scripted battle player on the real battle panel: whole battles to each
// of their ends, and the one choice of its own, the way it walks to an enemy.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "battle/战斗.h"
#include "battle/玩家回合.h"
#include "framework/panels/UI.h"
#include "framework/scene/Engine.h"
#include "model/史莱姆.h"
#include "model/地形属性.h"
#include "model/敌人生成规则.h"
#include "model/玩家.h"
#include "model/资源.h"
#include "tests/model/存档测试.h"
#include "tools/battle/无窗口战斗.h"
#include "tools/battle/脚本战斗.h"

namespace gelhold {
namespace {

enum 元素 { 绿 = 0, 红 = 2 };

class 脚本战斗Test : public 存档测试 {
protected:
    void SetUp() override {
        存档测试::SetUp();
        battles.emplace(GELHOLD_SOURCE_DATA_DIR);
        // A bare board unless a test puts something on it.
        地形 = 空战场地形();
        规则 = 单个敌人规则();
    }
    void TearDown() override {
        battles.reset();
        存档测试::TearDown();
    }

    static 玩家& wj() { return 资源::单例().玩家(); }
    static 战斗* 打开的战斗() { return UI::单例().获取面板<战斗>(战斗::路径); }
    static void 帧() { Engine::instance().frame(1.0f / 60, {}, nullptr); }
    // Runs frames until the open battle waits for the player.
    static 战斗* 等待玩家() {
        for (int i = 0; i < 600; ++i) {
            帧();
            战斗* b = 打开的战斗();
            if (b != nullptr && b->操作回合状态 == 1 && !b->回合进行中()) return b;
        }
        return nullptr;
    }

    std::optional<无窗口战斗> battles;
    std::shared_ptr<地形属性> 地形;
    敌人生成规则 规则;
};

TEST_F(脚本战斗Test, AWholeBattleEndsWonLostOrCutOffAndClosesThePanel) {
    using 战果 = 脚本战斗::战果;
    struct Case {
        const char* what;
        int ownColour, ownLevel, enemyLevel, frameLimit;
        战果 expected;
    };
    for (const Case& c : {Case{"a level-30 red slime beats one level-1 enemy", 红, 30, 1, 36000, 战果::胜利},
                          Case{"a level-80 enemy beats a level-1 slime", 绿, 1, 80, 36000, 战果::失败},
                          Case{"half a second is not enough for any battle", 绿, 1, 1, 30, 战果::中止}}) {
        SCOPED_TRACE(c.what);
        wj().队伍 = {std::make_shared<史莱姆>(c.ownColour, c.ownLevel)};
        规则.等级范围1 = 规则.等级范围2 = c.enemyLevel;
        const 脚本战斗::结果 r = 脚本战斗::打一场(规则, 地形, c.frameLimit);
        EXPECT_EQ(r.结局, c.expected);
        if (c.expected == 战果::中止)
            EXPECT_EQ(r.帧数, c.frameLimit);
        else
            EXPECT_LT(r.帧数, c.frameLimit);
        EXPECT_FALSE(UI::单例().已请求(战斗::路径)) << "the panel is gone, whatever the end";
        EXPECT_EQ(wj().队伍.empty(), c.expected == 战果::失败) << "only a lost battle takes the slime";
    }
}

TEST_F(脚本战斗Test, ASlimeInAPocketWalksOutOfItRatherThanTowardTheEnemyAsTheCrowFlies) {
    const auto mine = std::make_shared<史莱姆>(绿, 1);
    wj().队伍 = {mine};
    脚本战斗::开战(规则, 地形);
    战斗* b = 等待玩家();
    ASSERT_NE(b, nullptr);
    // Row 1, column 2 is the bottom of a pocket of stones that opens at the
    // left: the step toward the enemy at (1, 5) leads deeper in, at (0, 2).
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {2, 2}, {2, 1}})
        取地块(b->地图, x, y)->物体索引 = 地块::石头;
    b->wjhh->startRoutine(b->生成战斗史莱姆(敌方, 取地块(b->地图, 1, 5), b->双方队伍.at(敌方).front()));
    b->wjhh->startRoutine(b->生成战斗史莱姆(我方, 取地块(b->地图, 1, 2), b->双方队伍.at(我方).front()));
    帧();
    // The turn opens again on the board as it now stands.
    b->wjhh->回合开始(1);
    b = 等待玩家();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(脚本战斗::行动(*b));
    EXPECT_FALSE(脚本战斗::行动(*b)) << "one decision a turn";
    b = 等待玩家();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::make_pair(mine->x, mine->y), std::make_pair(1, 1));
}

}  // namespace
}  // namespace gelhold
