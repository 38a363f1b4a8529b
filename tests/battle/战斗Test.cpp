// The battle panel on the shipped templates, frame by frame: set-up, the turn
// cycle, undo, the end and the skills whose outcome depends on timing. The
// formulas themselves are covered by the rule tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/战斗.h"
#include "battle/战斗规则.h"
#include "battle/敌人回合.h"
#include "battle/玩家回合.h"
#include "battle/组件注册.h"
#include "framework/panels/UI.h"
#include "framework/scene/Engine.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "model/史莱姆.h"
#include "model/地形属性.h"
#include "model/存档数据.h"
#include "model/激励广告.h"
#include "model/玩家.h"
#include "model/技能.h"
#include "model/资源.h"
#include "tests/model/存档测试.h"

namespace gelhold {
namespace {

using ::testing::Contains;

// Stands in for the video glue: a video "plays" while the flag is up.
class 假广告 : public 激励广告 {
public:
    // Nothing is played: the reward kind is appended to 请求, so a test can prove that a request was
    // made and also that a blocked press left none.
    void 播放广告(int 奖励类型) override { 请求.push_back(奖励类型); }
    // The flag is set by the test itself; the battle reaches it through the pointer in 资源, so
    // raising 播放 holds a running battle still from outside.
    bool 播放中() const override { return 播放; }
    std::vector<int> 请求;
    bool 播放 = false;
};

// 新史莱姆 passes these numbers straight to the 史莱姆 constructor, and the unscoped enum converts to int
// without a cast. Reordering them would change which slime a test gets.
enum 元素 { 绿 = 0, 蓝 = 1, 红 = 2, 紫 = 3, 金 = 4, 黑 = 5, 白 = 6 };

class 战斗Test : public 存档测试 {
protected:
    // The base fixture runs first, then come the shipped tables, a fresh save with slot 0 in use,
    // the fake ad and the battle components. wj() depends on the chosen slot, so it cannot be
    // called before that point.
    void SetUp() override {
        存档测试::SetUp();
        载入表(GELHOLD_SOURCE_DATA_DIR);
        资源::单例().存档数据 = std::make_unique<存档数据>();
        资源::单例().存档数据->当前存档索引 = 0;
        // 资源 holds a raw pointer to a member of this fixture, which is valid only as long as the
        // test object lives. TearDown resets it for that reason.
        资源::单例().gg = &广告;
        注册战斗组件();
        // A bare board unless a test puts something on it.
        地形 = 空战场地形();
        规则 = 单个敌人规则();
    }
    // The ad pointer is cleared before the engine shuts down, so nothing that runs during the
    // shutdown can reach the fake, and the base fixture is torn down last.
    void TearDown() override {
        资源::单例().gg = nullptr;
        Engine::instance().shutdown();
        存档测试::TearDown();
    }

    // Advances the engine by n steps of 1/60 second without input, so 帧(60) is one second of game
    // time whatever the speed of the machine.
    static void 帧(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
    }
    static 玩家& wj() { return 资源::单例().玩家(); }
    static std::shared_ptr<史莱姆> 新史莱姆(int e, int level = 1) { return std::make_shared<史莱姆>(e, level); }
    static 战斗* 打开的战斗() { return UI::单例().获取面板<战斗>(战斗::路径); }

    // Opens a battle and runs it to the first moment the player can act (or its end).
    战斗* 开战(std::vector<std::shared_ptr<史莱姆>> team) {
        // The argument replaces the player's whole team before the panel opens, because set-up
        // fills the reserve from it. A slime added to 队伍 later takes no part in the fight.
        wj().队伍 = std::move(team);
        // The callback hands over the fixture's 规则 and 地形 as they are now, so a test must change
        // those two before it calls 开战.
        UI::单例().显示面板<战斗>(战斗::路径, UI层级::上层, [this](战斗& b) { b.初始化(规则, 地形); });
        return 等待玩家();
    }
    // Steps until the player can act, for at most limit frames (600 are ten seconds). Null means
    // that the battle has ended or closed or, together with a recorded failure, that the time ran
    // out. The panel is looked up again after each frame, so callers should replace their old
    // pointer with the result.
    static 战斗* 等待玩家(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            帧();
            战斗* b = 打开的战斗();
            if (b == nullptr || b->已结束()) return nullptr;
            // State 1 alone is not enough: the enemy's attacks can still be running when the
            // player's turn opens, so the turn must have come to rest as well.
            if (b->操作回合状态 == 1 && !b->回合进行中()) {
                帧();  // the buttons follow the turn on the next frame
                return b;
            }
        }
        ADD_FAILURE() << "the player's turn never came";
        return nullptr;
    }
    // The lookup result is dereferenced unchecked, so the name must belong to a button of the
    // panel.
    static Button& 按钮(战斗& b, const std::string& name) { return *b.获取UI<Button>(name); }
    static void 点(战斗& b, const std::string& name) { 按钮(b, name).click(); }
    // Places the player's first reserve slime on (x, y) through the buttons, and
    // waits for the enemy's answer.
    static 战斗* 落子(战斗& b, int x, int y) {
        // "2" starts a placement, the tile click chooses where, and "5" confirms it; the three
        // must come in this order.
        点(b, "2");
        b.地块点击(取地块(b.地图, x, y));
        点(b, "5");
        return 等待玩家();
    }
    // Puts a slime of either side straight onto a tile, as a placement would.
    static void 摆放(战斗& b, int side, const std::shared_ptr<史莱姆>& s, int x, int y) {
        // Modifiers the slime already carries are kept; one without them gets four zeros.
        if (!s->临时状态) s->临时状态.emplace(OrderedMap<std::string, int>{{"攻击", 0}, {"防御", 0}, {"血量", 0}, {"蓝量", 0}});
        s->史莱姆阵营 = side;
        // The entry joins the reserve first, because the spawn works on an entry of that list. The
        // routine is merely started here, so callers run a frame before they use the slime.
        b.双方队伍.at(side).push_back({s, {}});
        b.wjhh->startRoutine(b.生成战斗史莱姆(side, 取地块(b.地图, x, y), b.双方队伍.at(side).back()));
    }
    static std::string 悔棋文本(战斗& b) { return b.对象("悔棋文本").getComponent<Text>()->text; }

    假广告 广告;
    std::shared_ptr<地形属性> 地形;
    敌人生成规则 规则;
};

TEST_F(战斗Test, SetUpBuildsTheBoardRowByRowThenOpensTheFirstTurn) {
    wj().队伍 = {新史莱姆(绿, 3), 新史莱姆(红, 5), 新史莱姆(蓝, 3)};
    const auto first = wj().队伍[0], second = wj().队伍[2];
    UI::单例().显示面板<战斗>(战斗::路径, UI层级::上层, [this](战斗& b) { b.初始化(规则, 地形); });
    帧(3);  // the panel and the enemy team, the side lists, then the board's first row
    战斗* b = 打开的战斗();
    ASSERT_NE(b, nullptr);
    std::vector<std::size_t> tiles;
    // The board grows by one row of ten tiles per frame, so the ten samples, taken one frame
    // apart, run from 10 to 100.
    for (int i = 0; i < 10; ++i) {
        tiles.push_back(b->对象("战场").children().size());
        帧();
    }
    EXPECT_EQ(tiles.front(), 10u);
    EXPECT_EQ(tiles.back(), 100u);
    b = 等待玩家();
    ASSERT_NE(b, nullptr);
    // Levels 3, 5, 3 in the team become 5, 3, 3 in the reserve. The saved pointers tell the two
    // level-3 slimes apart.
    const auto& reserve = b->双方队伍.at(我方);
    ASSERT_EQ(reserve.size(), 3u);
    EXPECT_EQ(reserve[0].史莱姆->等级, 5) << "highest level first";
    EXPECT_EQ(reserve[1].史莱姆, first) << "equal levels keep the team's order";
    EXPECT_EQ(reserve[2].史莱姆, second);
    // The first turn has stored one snapshot. Undo goes back to the one before the latest, so its
    // button stays off until a second exists.
    EXPECT_EQ(b->悔棋存档.size(), 1u);
    EXPECT_FALSE(按钮(*b, "4").interactable);
    EXPECT_EQ(悔棋文本(*b), "悔棋：3次");
    EXPECT_FALSE(按钮(*b, "0").interactable) << "nobody on the board can reach anyone";
    EXPECT_TRUE(按钮(*b, "2").interactable);
    // Row 0 is the bottom row, column 0 the left one.
    const SceneObject& corner = *b->对象("战场").find("0,0");
    const SceneObject& far = *b->对象("战场").find("9,9");
    EXPECT_LT(corner.worldRect.x, far.worldRect.x);
    EXPECT_LT(corner.worldRect.y, far.worldRect.y);
}

TEST_F(战斗Test, AnEmptySideEndsTheBattleAtSetUpWithoutInput) {
    struct Case {
        int enemies;
        bool team;
        const char* toast;
    };
    // The last case has both sides empty and still expects a win: the enemy's empty side decides
    // before the player's.
    for (const Case& c : {Case{0, true, "战斗胜利"}, Case{1, false, "战斗失败"}, Case{0, false, "战斗胜利"}}) {
        SCOPED_TRACE(c.toast);
        提示.消息.clear();
        // Equal ends leave the draw of the enemy count a single possible value.
        规则.数量范围1 = 规则.数量范围2 = c.enemies;
        std::vector<std::shared_ptr<史莱姆>> team;
        if (c.team) team.push_back(新史莱姆(绿));
        EXPECT_EQ(开战(team), nullptr);
        帧();
        EXPECT_EQ(打开的战斗(), nullptr);
        EXPECT_THAT(提示.消息, Contains(c.toast));
        // Adding the counts of both toasts catches a battle that reports its end twice as well as
        // one that reports a win and a loss.
        EXPECT_EQ(std::count(提示.消息.begin(), 提示.消息.end(), std::string("战斗失败")) +
                      std::count(提示.消息.begin(), 提示.消息.end(), std::string("战斗胜利")),
                  1)
            << "one battle, one end";
    }
}

TEST_F(战斗Test, UndoAfterAPlacementSendsTheSlimeBackAndBringsTheSporeBack) {
    地形->影响战斗属性最小值[5] = 地形->影响战斗属性最大值[5] = 1;  // one blue spore
    战斗* b = 开战({新史莱姆(绿), 新史莱姆(蓝)});
    ASSERT_NE(b, nullptr);
    const auto placed = b->双方队伍.at(我方).front().史莱姆;
    // Terrain generation picked the tile, so the spore has to be found by its object number.
    const auto spore = std::find_if(b->地块列表.begin(), b->地块列表.end(), [](const auto& t) { return t->物体索引 == 5; });
    ASSERT_NE(spore, b->地块列表.end());
    const int x = (*spore)->x, y = (*spore)->y;
    b = 落子(*b, x, y);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(取地块(b->地图, x, y)->停留史莱姆, placed);
    EXPECT_EQ(取地块(b->地图, x, y)->物体索引, -1) << "eaten";
    ASSERT_EQ(b->悔棋存档.size(), 2u);
    EXPECT_TRUE(按钮(*b, "4").interactable);
    (*placed->临时状态)["防御"] = 9;
    // Two snapshots exist here, from the player's first and second turns. The undo restores the
    // first, taken before the placement, and leaves one in the list.
    点(*b, "4");
    EXPECT_EQ(悔棋文本(*b), "悔棋：2次");
    点(*b, "2");
    EXPECT_EQ(b->操作回合状态, 0) << "no action starts while the undo rebuilds the board";
    b = 等待玩家();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->悔棋存档.size(), 1u) << "the snapshot before the latest is used up";
    EXPECT_FALSE(按钮(*b, "4").interactable) << "until the next turn takes a new snapshot";
    EXPECT_EQ(取地块(b->地图, x, y)->停留史莱姆, nullptr);
    EXPECT_EQ(取地块(b->地图, x, y)->物体索引, 5);
    EXPECT_EQ(b->双方队伍.at(我方).front().史莱姆, placed);
    EXPECT_TRUE(b->上阵史莱姆.at(我方).empty());
    EXPECT_EQ(b->上阵史莱姆.at(敌方).size(), 0u) << "the enemy's placement went back too";
    EXPECT_EQ((*placed->临时状态)["防御"], 0) << "a reserve slime starts with fresh modifiers";
}

TEST_F(战斗Test, UndoDropsASlimeThatDiedSinceTheSnapshot) {
    规则.数量范围1 = 规则.数量范围2 = 2;
    战斗* b = 开战({新史莱姆(绿), 新史莱姆(蓝)});
    ASSERT_NE(b, nullptr);
    b = 落子(*b, 0, 0);
    ASSERT_NE(b, nullptr);
    // The slime on the board dies between the two snapshots' turns.
    const auto dead = b->上阵史莱姆.at(我方).front().史莱姆;
    // The damage is far beyond the slime's health. A dead slime's coordinates become -1, which the
    // next check takes as the proof of death.
    b->史莱姆提示(取地块(b->地图, dead->x, dead->y), 100000, 战斗::扣血, nullptr, 1);
    ASSERT_EQ(dead->x, -1);
    // The snapshot to restore still has the dead slime in the reserve, so the undo has to leave it
    // out while it rebuilds the lists.
    点(*b, "4");
    b = 等待玩家();
    ASSERT_NE(b, nullptr);
    for (const auto* side : {&b->双方队伍, &b->上阵史莱姆})
        for (const auto& [key, list] : *side)
            for (const 条目& e : list) EXPECT_NE(e.史莱姆, dead);
    EXPECT_EQ(b->双方队伍.at(我方).size(), 1u);
}

TEST_F(战斗Test, UndoWaitsWhileTheEnemysAttacksStillRun) {
    战斗* b = 开战({新史莱姆(绿, 20), 新史莱姆(蓝, 20)});
    ASSERT_NE(b, nullptr);
    b = 落子(*b, 5, 5);  // the enemy places beside it
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->上阵史莱姆.at(敌方).size(), 1u);
    // This placement is spelled out instead of calling 落子, which would wait for the attack to
    // finish and miss the moment under test.
    点(*b, "2");
    b->地块点击(取地块(b->地图, 0, 0));
    点(*b, "5");
    // The enemy attacks; its attack is still under way when the player's turn opens.
    while (b->操作回合状态 != 1) 帧();
    EXPECT_TRUE(b->drhh->hasRunningRoutines());
    EXPECT_FALSE(按钮(*b, "4").interactable);
    点(*b, "4");
    EXPECT_EQ(b->悔棋次数, 3) << "a press that cannot act costs nothing";
    b = 等待玩家();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(按钮(*b, "4").interactable);
}

TEST_F(战斗Test, AWonBattlePaysEveryEnemysEssenceAndClosesTheWonPanel) {
    const int before = wj().精华;
    战斗* b = 开战({新史莱姆(红, 30)});
    ASSERT_NE(b, nullptr);
    b = 落子(*b, 4, 4);
    // The limit of 20 turns keeps a battle that cannot be decided from looping forever; b turns
    // null when the battle ends.
    for (int turn = 0; turn < 20 && b != nullptr; ++turn) {
        ASSERT_TRUE(按钮(*b, "0").interactable);
        点(*b, "0");
        // The map's keys are the tiles that can be attacked. The enabled "0" button, checked
        // above, means that there is at least one.
        b->地块点击(b->wjhh->可攻击地块字典.begin()->first);
        b = 等待玩家();
    }
    帧();
    ASSERT_EQ(打开的战斗(), nullptr) << "a level-30 red slime beats one level-1 enemy";
    EXPECT_EQ(wj().精华, before + 7);
    EXPECT_THAT(提示.消息, Contains("获得史莱姆精华*7"));
    EXPECT_EQ(wj().队伍.size(), 1u);
}

// ---- the skills whose outcome is decided on the way ----

class 技能Test : public 战斗Test {
protected:
    // A battle at its first turn with the enemy's reserve put on the board at the given tiles.
    战斗* 摆好(std::vector<std::pair<int, int>> enemyTiles) {
        规则.数量范围1 = 规则.数量范围2 = static_cast<int>(enemyTiles.size());
        战斗* b = 开战({新史莱姆(绿)});
        if (b == nullptr) return nullptr;
        // Every pass takes front(): a started spawn removes its entry from the reserve, so the
        // next pass finds the next enemy there.
        for (const auto& [x, y] : enemyTiles)
            b->wjhh->startRoutine(b->生成战斗史莱姆(敌方, 取地块(b->地图, x, y), b->双方队伍.at(敌方).front()));
        帧();
        return b;
    }
    static void 放物体(战斗& b, int x, int y, int kind) { 取地块(b.地图, x, y)->物体索引 = kind; }
    static std::shared_ptr<史莱姆> 施法者(int e, int mana = 10000) {
        auto s = 新史莱姆(e, 10);
        s->蓝量(mana);
        return s;
    }
    // Waits for one routine through its handle, where 等待玩家 waits for the whole turn; still running
    // after 600 frames counts as a failure.
    static void 等(战斗& b, RoutineHandle h) {
        for (int i = 0; i < 600 && h.running(); ++i) 帧();
        EXPECT_FALSE(h.running());
        (void)b;
    }
};

TEST_F(技能Test, AFireballIsStoppedByAStoneBurnsATreeAndHitsTheNearerEnemy) {
    struct Case {
        const char* what;
        int obstacle;  // the object at (0, 1), −1 for none
        bool nearerEnemy;
        int hurtAt;  // the column whose enemy loses health, −1 for none
    };
    for (const Case& c : {Case{"a stone stops it", 1, false, -1}, Case{"a tree burns and stops it", 0, false, -1},
                          Case{"the nearer enemy takes it", -1, true, 1}, Case{"the target takes it", -1, false, 2}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, int>> enemies{{0, 2}};
        if (c.nearerEnemy) enemies.insert(enemies.begin(), {0, 1});
        战斗* b = 摆好(enemies);
        ASSERT_NE(b, nullptr);
        if (c.obstacle >= 0) 放物体(*b, 0, 1, c.obstacle);
        const auto red = 施法者(红);
        摆放(*b, 我方, red, 0, 0);
        帧();
        std::map<int, std::pair<std::shared_ptr<史莱姆>, int>> health;  // column → slime, health before
        for (int y : {1, 2})
            if (auto s = 取地块(b->地图, 0, y)->停留史莱姆) health[y] = {s, s->血量()};
        // Read after the placement and just before the cast, so that the difference afterwards is
        // the skill's cost alone.
        const int mana = red->蓝量();
        等(*b, b->wjhh->startRoutine(b->火焰技能(取地块(b->地图, 0, 0), 取地块(b->地图, 0, 2))));
        EXPECT_EQ(red->蓝量(), mana - 技能消耗(*red)) << "the cost is paid whatever happens";
        // The comparison works both ways: the column hurtAt must lose health and the other must
        // not. With -1 no column matches, so nobody may be hurt.
        for (const auto& [y, before] : health) EXPECT_EQ(before.first->血量() < before.second, y == c.hurtAt) << "column " << y;
        if (c.obstacle >= 0) {
            EXPECT_EQ(取地块(b->地图, 0, 1)->物体索引, c.obstacle == 0 ? -1 : 1) << "a tree burns, a stone stays";
        }
        // Closes this case's battle, so that the next case starts from a new panel.
        UI::单例().隐藏面板(战斗::路径);
        帧();
    }
}

TEST_F(技能Test, APurpleSlimeStrikesBackOnlyAfterANormalAttack) {
    // The number becomes the last argument of 史莱姆提示, which tells the kind of hit: 0 for a normal
    // attack, 1 for a skill.
    for (const int source : {0, 1}) {
        SCOPED_TRACE(source == 0 ? "a normal attack" : "a skill");
        战斗* b = 摆好({{0, 1}});
        ASSERT_NE(b, nullptr);
        const auto purple = b->敌人队伍.front();
        // Colour, talent skill, mana and health are set by hand, so the result does not depend on
        // which enemy the rule produced.
        purple->颜色 = "紫色";
        purple->天赋技能 = 资源::单例().技能字典.at(1).at(3);
        purple->蓝量(10000);
        purple->血量(10000);
        const auto attacker = 新史莱姆(绿, 10);
        摆放(*b, 我方, attacker, 0, 0);
        帧();
        const int before = attacker->血量();
        b->史莱姆提示(取地块(b->地图, 0, 1), 1, 战斗::扣血, 取地块(b->地图, 0, 0), source);
        帧(5);
        EXPECT_EQ(attacker->血量() < before, source == 0);
        UI::单例().隐藏面板(战斗::路径);
        帧();
    }
}

TEST_F(技能Test, AWhiteHealerWhoseHealthIsItsCostDiesOfItsCastAndTheBattleEnds) {
    战斗* b = 摆好({{9, 9}});
    ASSERT_NE(b, nullptr);
    // The healer is the only slime of ours: its death loses the battle.
    const auto healer = 新史莱姆(白, 10);
    wj().队伍 = {healer};
    // The green slime from 摆好 leaves the reserve; with it still there, the healer's death would
    // not lose the battle.
    b->双方队伍.at(我方).clear();
    摆放(*b, 我方, healer, 0, 0);
    帧();
    // Health equal to the cost is enough to cast, and paying it leaves exactly 0.
    healer->血量(治愈自伤(*healer));
    b->wjhh->startRoutine(b->治愈技能(取地块(b->地图, 0, 0)));
    // The battle closes during these frames, so b is not used again: the checks go through the
    // healer's own pointer and the static lookup.
    帧(60);
    EXPECT_EQ(healer->血量(), 0);
    EXPECT_EQ(打开的战斗(), nullptr);
    EXPECT_THAT(提示.消息, Contains("战斗失败"));
    EXPECT_TRUE(wj().队伍.empty()) << "a lost battle takes the fallen";
}

TEST_F(技能Test, ABlackSlimesTeleportNamesTheDestinationTile) {
    战斗* b = 摆好({{9, 9}});
    ASSERT_NE(b, nullptr);
    const auto black = 施法者(黑);
    摆放(*b, 我方, black, 0, 0);
    帧();
    等(*b, b->wjhh->startRoutine(b->黑暗技能(取地块(b->地图, 0, 0), 取地块(b->地图, 6, 3))));
    EXPECT_EQ(black->x, 6);
    EXPECT_EQ(black->y, 3);
    EXPECT_EQ(取地块(b->地图, 6, 3)->停留史莱姆, black);
    EXPECT_EQ(取地块(b->地图, 0, 0)->停留史莱姆, nullptr);
    ASSERT_NE(取地块(b->地图, 6, 3)->史莱姆对象.get(), nullptr);
    // The view must follow the board: the slime's object hangs under the destination tile's object
    // and is visible again.
    EXPECT_EQ(取地块(b->地图, 6, 3)->史莱姆对象.get()->parent(), 取地块(b->地图, 6, 3)->地块对象.get());
    EXPECT_TRUE(取地块(b->地图, 6, 3)->史莱姆对象.get()->activeSelf());
}

// ---- the turn cycle around the rules ----

TEST_F(战斗Test, ABoxedInEnemyStillHandsTheTurnBack) {
    战斗* b = 开战({新史莱姆(绿)});
    ASSERT_NE(b, nullptr);
    // The corner has two neighbours on the board, (8, 9) and (9, 8). A stone on both leaves this
    // enemy no step, and the slime placed on (0, 0) is out of its reach.
    b->wjhh->startRoutine(b->生成战斗史莱姆(敌方, 取地块(b->地图, 9, 9), b->双方队伍.at(敌方).front()));
    帧();
    取地块(b->地图, 8, 9)->物体索引 = 1;
    取地块(b->地图, 9, 8)->物体索引 = 1;
    b = 落子(*b, 0, 0);
    ASSERT_NE(b, nullptr) << "the enemy could not move, and its turn ended all the same";
    EXPECT_EQ(取地块(b->地图, 9, 9)->停留史莱姆, b->敌人队伍.front());
}

TEST_F(战斗Test, APlayerWhoLosesTheLastSlimeToMoveChoosesAgain) {
    战斗* b = 开战({新史莱姆(绿), 新史莱姆(蓝)});
    ASSERT_NE(b, nullptr);
    b = 落子(*b, 2, 2);
    ASSERT_NE(b, nullptr);
    点(*b, "1");
    b->地块点击(取地块(b->地图, 2, 2));
    // State 31 means that the slime to move is chosen and its destination is still awaited.
    ASSERT_EQ(b->操作回合状态, 31);
    // An enemy hit that outlived the hand-over takes it.
    b->史莱姆提示(取地块(b->地图, 2, 2), 100000, 战斗::扣血, nullptr, 1);
    b = 等待玩家();
    ASSERT_NE(b, nullptr) << "the turn opens again instead of waiting for a slime that is gone";
    // The blue slime is still in reserve, so placing is possible; nobody is left on the board, so
    // moving is not.
    EXPECT_TRUE(按钮(*b, "2").interactable);
    EXPECT_FALSE(按钮(*b, "1").interactable);
    EXPECT_EQ(b->悔棋存档.size(), 2u) << "the same turn, no new snapshot";
}

TEST_F(战斗Test, TheBattleStandsStillUnderAVideoAndTheAdActsOnlyInThePlayersTurn) {
    战斗* b = 开战({新史莱姆(绿), 新史莱姆(蓝)});
    ASSERT_NE(b, nullptr);
    点(*b, "2");
    点(*b, "5");
    点(*b, "3");
    EXPECT_TRUE(广告.请求.empty()) << "not while the player's action runs";
    广告.播放 = true;
    // Two seconds of frames pass with the flag up, and the enemy's reserve must still hold its
    // slime.
    帧(120);
    EXPECT_EQ(b->操作回合状态, 0);
    EXPECT_EQ(b->双方队伍.at(敌方).size(), 1u) << "the enemy has not moved under the video";
    广告.播放 = false;
    b = 等待玩家();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->双方队伍.at(敌方).empty());
    点(*b, "3");
    // Exact equality also proves that the earlier press was dropped, not merely delayed.
    EXPECT_EQ(广告.请求, std::vector<int>{激励广告::战斗奖励});
}

TEST_F(战斗Test, AnEnemyThatRunsAwayLeavesOneOfItsSlimesWithFullHealth) {
    战斗* b = 开战({新史莱姆(绿)});
    ASSERT_NE(b, nullptr);
    const auto enemy = b->敌人队伍.front();
    // Starting from zero health, the full health checked below can come only from joining the
    // team.
    enemy->血量(0);
    b->ggb();
    帧();
    EXPECT_EQ(打开的战斗(), nullptr);
    ASSERT_EQ(wj().队伍.size(), 2u);
    EXPECT_EQ(wj().队伍.back(), enemy);
    EXPECT_EQ(enemy->血量(), enemy->血量上限) << "even one that had fallen";
    EXPECT_EQ(enemy->蓝量(), enemy->蓝量上限);
    EXPECT_THAT(提示.消息, Contains("敌人跑了，有一只史莱姆加入了你的队伍"));
}

TEST_F(战斗Test, ALostBattleEmptiesTheTeamOfItsFallen) {
    规则.等级范围1 = 规则.等级范围2 = 80;
    const auto bench = 新史莱姆(蓝);
    战斗* b = 开战({新史莱姆(绿)});
    ASSERT_NE(b, nullptr);
    wj().队伍.push_back(bench);  // joined after set-up: it never fights
    b = 落子(*b, 4, 4);
    for (int turn = 0; turn < 40 && b != nullptr; ++turn) {
        // A turn is either an attack, when someone is in reach, or one step toward the enemy.
        if (按钮(*b, "0").interactable) {
            点(*b, "0");
            b->地块点击(b->wjhh->可攻击地块字典.begin()->first);
        } else {
            // Nothing in reach: step toward the enemy.
            const auto& mine = *b->上阵史莱姆.at(我方).front().史莱姆;
            点(*b, "1");
            b->地块点击(取地块(b->地图, mine.x, mine.y));
            // The test steers the player's slime with the rule functions: the nearest enemy is the
            // goal, and the reachable tile closest to it becomes the click.
            const auto goal = 最近的敌人(b->地图, b->上阵史莱姆.at(敌方), mine.x, mine.y);
            const auto to = goal ? 最近目的地(移动目的地(b->地图, mine.x, mine.y, mine), *goal) : nullptr;
            if (to != nullptr) b->地块点击(to);
        }
        b = 等待玩家();
    }
    帧();
    ASSERT_EQ(打开的战斗(), nullptr);
    EXPECT_THAT(提示.消息, Contains("战斗失败"));
    EXPECT_EQ(wj().队伍, std::vector<std::shared_ptr<史莱姆>>{bench}) << "a slime that never fought keeps its place";
}

}  // namespace
}  // namespace gelhold
