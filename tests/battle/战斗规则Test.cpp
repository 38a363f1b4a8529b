/*
 * Checks the battle rules as plain functions on a board, without a panel, an engine or frames.
 * Most tests walk a table of cases: they build a new board, put slimes on it with 放上, call one
 * rule and compare the resulting tiles as coordinates. A slime's position is held twice, in the
 * slime and in its tile, and the rules read both, so the set-up has to keep them in step. Where
 * several answers are equally good, the tables fix which one wins, because the order of lists and
 * scans is part of the rules.
 */
#include "battle/战斗规则.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "framework/core/Log.h"
#include "model/ckgz.h"
#include "model/史莱姆.h"
#include "model/地形属性.h"
#include "model/玩家.h"
#include "tests/model/规则测试.h"

namespace gelhold {
namespace {

using ::testing::ElementsAre;
using 战斗规则Test = 规则测试;
using 坐标 = std::pair<int, int>;
using 坐标表 = std::vector<坐标>;

// The fixture talent i (0 to 6) makes a slime of element i. At level 1 each of
// them has the mana for its talent skill.
constexpr int 绿 = 0, 蓝 = 1, 红 = 2, 紫 = 3, 金 = 4, 黑 = 5, 白 = 6;

// Level 1 on the player's side unless told otherwise; tests then overwrite single values such as
// health or colour on the returned object.
std::shared_ptr<史莱姆> 新史莱姆(int talent, int side = 我方) {
    auto s = std::make_shared<史莱姆>(talent, 1);
    s->史莱姆阵营 = side;
    return s;
}

// Built with the list constructor instead of a single talent. The tests use it as the slime that
// has no spore of its own colour and whose skill cost does not follow its element power.
std::shared_ptr<史莱姆> 彩色史莱姆() {
    auto s = std::make_shared<史莱姆>(std::vector<int>{7, 8, 9, 10, 11, 12, 13, 0, 0, 1});
    s->史莱姆阵营 = 我方;
    return s;
}

// Puts s on (x, y) the way a placement does, and returns its board entry.
条目 放上(地图类型& 地图, const std::shared_ptr<史莱姆>& s, int x, int y) {
    // Slime and tile must name each other. With the coordinates alone, the slime is ignored as an
    // attacker, which the ghost in AttackersAreListedInTheirOrderAndAlliesAreNoTargets shows.
    s->x = x;
    s->y = y;
    地图[x][y]->停留史莱姆 = s;
    return {s, {}};
}

// Turns tiles into coordinate pairs in the same order, so that a failed comparison shows positions
// instead of addresses. The tiles must not be null.
坐标表 坐标of(const std::vector<地块指针>& tiles) {
    坐标表 out;
    for (const auto& t : tiles) out.emplace_back(t->x, t->y);
    return out;
}

// A list shorter than n is returned whole, so a rule that finds too little fails the comparison
// instead of being read past its end.
坐标表 前几个(const 坐标表& all, std::size_t n) {
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size()))};
}

// A missing tile becomes nullopt, which lets a case table state "no tile" as an expected result.
std::optional<坐标> 坐标of(const 地块指针& t) {
    if (t == nullptr) return std::nullopt;
    return 坐标{t->x, t->y};
}

// ---- the board ----

TEST_F(战斗规则Test, ANewBoardIsFreeGroundAndKnowsItsEdges) {
    const 地图类型 地图 = 新地图();
    for (int x = 0; x < 棋盘边长; ++x)
        for (int y = 0; y < 棋盘边长; ++y) {
            const 地块指针 t = 取地块(地图, x, y);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(坐标of(t), (坐标{x, y}));
            EXPECT_EQ(t->物体索引, 地块::无物体);
            EXPECT_EQ(t->停留史莱姆, nullptr);
        }
    // The board's indices run from 0 to 9, so 10 is the first one outside. A null answer here lets
    // callers ask for a neighbour without checking the edge first.
    for (auto [x, y] : 坐标表{{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {-1, -1}})
        EXPECT_EQ(取地块(地图, x, y), nullptr) << x << "," << y;
}

TEST_F(战斗规则Test, GeneratedObjectsFollowTheRangesAndLaterKindsWin) {
    struct Case {
        const char* what;
        OrderedMap<int, int> min, max;
        // Object index → fewest and most tiles that may end with it.
        std::map<int, std::pair<int, int>> counts;
    } cases[] = {
        {"all ranges zero", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{-1, {100, 100}}}},
        {"no object kinds", {}, {}, {{-1, {100, 100}}}},
        {"draws with replacement", {{0, 0}, {1, 0}, {2, 3}}, {{0, 0}, {1, 0}, {2, 3}}, {{-1, {97, 99}}, {2, {1, 3}}}},
        {"a count from the range", {{0, 2}}, {{0, 5}}, {{-1, {95, 99}}, {0, {1, 5}}}},
        // A thousand stones land on every tile, over the one tree drawn before them.
        {"the later kind overwrites", {{0, 1}, {1, 1000}}, {{0, 1}, {1, 1000}}, {{1, {100, 100}}}},
    };
    // The counts are ranges because several draws may hit the same tile: three draws of kind 2
    // cover one to three tiles and leave 97 to 99 bare.
    for (const auto& c : cases) {
        地形属性 d;
        d.影响战斗属性最小值 = c.min;
        d.影响战斗属性最大值 = c.max;
        地图类型 地图;
        const std::vector<地块指针> list = 生成地形(地图, d);

        ASSERT_EQ(list.size(), 100u) << c.what;
        std::map<int, int> found;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Entry i is the tile in row i / 10 and column i % 10, so entry 37 is row 3, column 7.
            // Comparing the pointers also proves that list and board share their tiles.
            EXPECT_EQ(list[i], 地图[i / 10][i % 10]) << c.what << ": the list keeps creation order";
            ++found[list[i]->物体索引];
        }
        for (const auto& [kind, n] : found) {
            // Only kinds that turned up are visited. One that is wrongly absent still shows in the
            // bare count: without any kind 2 it would be 100, above the limit of 99.
            ASSERT_TRUE(c.counts.contains(kind)) << c.what << ": unexpected kind " << kind;
            EXPECT_GE(n, c.counts.at(kind).first) << c.what << ", kind " << kind;
            EXPECT_LE(n, c.counts.at(kind).second) << c.what << ", kind " << kind;
        }
    }
}

TEST_F(战斗规则Test, TileCentresLieOnTheBoardPitchColumnsRightRowsUp) {
    EXPECT_EQ(地块中心(0, 0), (Vec2{0, 0}));
    EXPECT_EQ(地块中心(0, 1), (Vec2{93, 0}));
    EXPECT_EQ(地块中心(1, 0), (Vec2{0, 93}));
    // The first argument is the row and drives y, the second is the column and drives x: (2, 3)
    // gives x = 3 * 93 = 279 and y = 2 * 93 = 186.
    EXPECT_EQ(地块中心(2, 3), (Vec2{279, 186}));
    EXPECT_EQ(地块中心(9, 9), (Vec2{837, 837}));
}

TEST_F(战斗规则Test, TreesAndStonesBlockEveryoneAndPoolsAllButBlueSlimes) {
    const auto blue = 新史莱姆(蓝), red = 新史莱姆(红);
    struct Case {
        int object;
        bool blue, red;
    } cases[] = {{地块::无物体, true, true}, {地块::树, false, false}, {地块::石头, false, false},
                 {地块::水池, true, false},  {3, true, true},          {9, true, true}};
    // 可进入 looks at the object and the slime's colour; whether the tile is occupied is covered by
    // 可落子地块 below.
    for (const auto& c : cases) {
        地块 t(4, 4);
        t.物体索引 = c.object;
        EXPECT_EQ(可进入(t, *blue), c.blue) << "object " << c.object;
        EXPECT_EQ(可进入(t, *red), c.red) << "object " << c.object;
    }

    地图类型 地图 = 新地图();
    地图[0][0]->物体索引 = 地块::水池;
    地图[0][1]->物体索引 = 地块::树;
    地图[0][2]->物体索引 = 地块::石头;
    放上(地图, 新史莱姆(绿), 0, 3);
    const 坐标表 forBlue = 坐标of(可落子地块(地图, *blue));
    const 坐标表 forRed = 坐标of(可落子地块(地图, *red));
    EXPECT_EQ(前几个(forBlue, 2), (坐标表{{0, 0}, {0, 4}}));
    // Of 100 tiles the tree, the stone and the occupied one are lost to both slimes, which leaves
    // 97. The pool is closed to the red one as well, which leaves 96.
    EXPECT_EQ(forBlue.size(), 97u);
    EXPECT_EQ(前几个(forRed, 2), (坐标表{{0, 4}, {0, 5}}));
    EXPECT_EQ(forRed.size(), 96u);
}

// ---- attacks ----

TEST_F(战斗规则Test, OnlyARedSlimeWithManaReachesTwoTilesAndTheDiagonals) {
    // The far reach is counted in steps along rows and columns: (1, 1) and (0, 2) are two steps
    // away and in reach, (2, 1) is three and is not.
    struct Case {
        int dx, dy;
        bool withMana, withoutMana;
    } cases[] = {
        {0, 1, true, true},    {1, 0, true, true},    {0, -1, true, true},   {-1, 0, true, true},
        {0, 2, true, false},   {2, 0, true, false},   {0, -2, true, false},  {-2, 0, true, false},
        {1, 1, true, false},   {1, -1, true, false},  {-1, 1, true, false},  {-1, -1, true, false},
        {2, 1, false, false},  {1, 2, false, false},  {2, 2, false, false},  {-2, -1, false, false},
    };
    for (const auto& c : cases)
        for (bool mana : {true, false})
            for (int colour : {红, 蓝}) {
                // Each combination gets its own board, so no earlier target can be in reach.
                // Starting from (5, 5), offsets of up to 2 stay inside the edges.
                地图类型 地图 = 新地图();
                auto attacker = 新史莱姆(colour, 敌方);
                if (!mana) attacker->蓝量(0);
                const 条目 a = 放上(地图, attacker, 5, 5);
                放上(地图, 新史莱姆(绿, 我方), 5 + c.dx, 5 + c.dy);
                // Both conditions are needed: a blue slime with mana and a red one without it are
                // held to the short-range column of the table.
                const bool far = colour == 红 && mana;
                EXPECT_EQ(攻击距离(*attacker), far ? 2 : 1);
                EXPECT_EQ(计算可攻击地块(地图, {a}).contains(地图[5 + c.dx][5 + c.dy]), far ? c.withMana : c.withoutMana)
                    << (colour == 红 ? "red" : "blue") << (mana ? " with" : " without") << " mana, offset " << c.dx
                    << "," << c.dy;
            }
}

TEST_F(战斗规则Test, AttackersAreListedInTheirOrderAndAlliesAreNoTargets) {
    地图类型 地图 = 新地图();
    放上(地图, 新史莱姆(绿, 敌方), 5, 5);
    放上(地图, 新史莱姆(绿, 我方), 3, 5);  // an ally of the attackers, in reach of two of them
    const 条目 south = 放上(地图, 新史莱姆(紫), 6, 5);
    const 条目 north = 放上(地图, 新史莱姆(金), 4, 5);
    const 条目 east = 放上(地图, 新史莱姆(白), 5, 6);
    // Off the board (it died) and away from its tile (the tile shows nobody): both left out.
    auto dead = 新史莱姆(绿);
    dead->x = dead->y = -1;
    auto ghost = 新史莱姆(绿);
    ghost->x = 5;
    ghost->y = 4;

    // The two invalid entries stand between the valid ones, so skipping them must not disturb the
    // order of the rest. The result maps a target tile to the tiles of its attackers.
    const 可攻击表 表 = 计算可攻击地块(地图, {south, {dead, {}}, north, {ghost, {}}, east});

    ASSERT_EQ(表.size(), 1u);
    EXPECT_EQ(表.entryAt(0).first, 地图[5][5]);
    EXPECT_EQ(坐标of(表.entryAt(0).second), (坐标表{{6, 5}, {4, 5}, {5, 6}}));
}

TEST_F(战斗规则Test, TheMostThreatenedTargetIsTheFirstFoundAmongEquals) {
    struct Case {
        const char* what;
        坐标表 attackers;  // enemy slimes, in list order
        std::optional<坐标> target;
    } cases[] = {
        {"one each, the corner first", {{0, 0}, {9, 9}}, 坐标{0, 1}},
        {"one each, the other corner first", {{9, 9}, {0, 0}}, 坐标{9, 8}},
        {"two beat one found earlier", {{0, 0}, {8, 8}, {9, 7}}, 坐标{9, 8}},
        {"nobody in reach", {{4, 4}}, std::nullopt},
    };
    for (const auto& c : cases) {
        地图类型 地图 = 新地图();
        // The two targets are far apart, so an attacker beside one cannot reach the other.
        放上(地图, 新史莱姆(绿, 我方), 0, 1);
        放上(地图, 新史莱姆(绿, 我方), 9, 8);
        std::vector<条目> enemies;
        for (auto [x, y] : c.attackers) enemies.push_back(放上(地图, 新史莱姆(绿, 敌方), x, y));
        // In the third case (0, 1) is found first with one attacker, but (8, 8) and (9, 7) both
        // reach (9, 8), and two beat one. On a tie the order of the attackers decides, not the
        // position on the board.
        EXPECT_EQ(坐标of(最受威胁目标(计算可攻击地块(地图, enemies))), c.target) << c.what;
    }
}

TEST_F(战斗规则Test, ANormalAttackDealsAtLeastOneAndTwoOnlyFromAMarginOfTwo) {
    struct Case {
        int attack;
        std::optional<int> attackBonus;
        int defence;
        std::optional<int> defenceBonus;
        int damage;
    } cases[] = {
        {10, 0, 12, 0, 1},  {11, 0, 10, 0, 1},   {12, 0, 10, 0, 2},          {30, 0, 10, 0, 20},
        {10, 3, 10, 0, 3},  {12, 0, 8, 3, 1},    {12, -4, 5, 0, 3},          {20, 0, 10, -2, 12},
        {12, std::nullopt, 10, std::nullopt, 2}, {15, std::nullopt, 10, 4, 1},
    };
    // Damage is attack plus bonus minus defence plus bonus, but at least 1: 12 - 4 against 5 gives
    // 3, and 12 against 8 + 3 gives 1. Without modifiers the bonus counts as 0.
    for (const auto& c : cases) {
        auto a = 新史莱姆(绿, 敌方), t = 新史莱姆(绿, 我方);
        a->攻击 = c.attack;
        t->防御 = c.defence;
        // The 50 is bait: it sits on the modifier this side must not use, so reading the wrong key
        // would shift the damage visibly.
        if (c.attackBonus) a->临时状态 = OrderedMap<std::string, int>{{"攻击", *c.attackBonus}, {"防御", 50}};
        if (c.defenceBonus) t->临时状态 = OrderedMap<std::string, int>{{"攻击", 50}, {"防御", *c.defenceBonus}};
        EXPECT_EQ(普攻伤害(*a, *t), c.damage) << c.attack << " against " << c.defence;
    }
}

TEST_F(战斗规则Test, TheColourDecidesTheAttackOfASlimeWithMana) {
    struct Case {
        std::string colour;
        bool mana;
        int health;  // of a maximum of 101, whose half rounds down to 50
        攻击方式 expected;
    } cases[] = {
        {"红色", true, 101, 攻击方式::火焰},       {"蓝色", true, 101, 攻击方式::寒冰后普攻},
        {"绿色", true, 50, 攻击方式::生命后普攻},  {"绿色", true, 51, 攻击方式::普攻},
        {"绿色", true, 0, 攻击方式::生命后普攻},   {"紫色", true, 101, 攻击方式::普攻},
        {"黑色", true, 101, 攻击方式::普攻},       {"金色", true, 101, 攻击方式::普攻},
        {"白色", true, 101, 攻击方式::普攻},       {"彩色", true, 101, 攻击方式::普攻},
        {"", true, 101, 攻击方式::无},             {"红色", false, 101, 攻击方式::普攻},
        {"蓝色", false, 101, 攻击方式::普攻},      {"绿色", false, 10, 攻击方式::普攻},
        {"", false, 101, 攻击方式::普攻},
    };
    for (const auto& c : cases) {
        auto s = 新史莱姆(绿);
        // The slime is built green and only its colour text is replaced, so the text alone selects
        // the attack. An empty text gives no attack with mana, but a normal one without it.
        s->颜色 = c.colour;
        s->血量上限 = 101;
        s->血量(c.health);
        if (!c.mana) s->蓝量(0);
        EXPECT_EQ(选择攻击方式(*s), c.expected) << "\"" << c.colour << "\" with health " << c.health;
        if (c.colour == "绿色") {
            // The separate question whether the life skill goes first must agree with the chosen
            // attack at the same border: 50 of 101 yes, 51 no.
            EXPECT_EQ(生命技能先行(*s), c.health <= 50) << "health " << c.health;
        }
    }
}

// ---- moves and placement ----

TEST_F(战斗规则Test, ASlimeStepsToFreeNeighboursAndABlackOneWithManaAnywhere) {
    struct Case {
        const char* what;
        int colour;
        bool mana;
        int x, y;
        坐标表 destinations;  // the first ones, in scan order
        std::size_t count;
    } cases[] = {
        {"the middle", 绿, true, 5, 5, {{4, 5}, {5, 4}, {5, 6}, {6, 5}}, 4},
        {"a corner", 红, true, 0, 0, {{1, 0}}, 1},  // (0, 1) is the pool
        {"a blue one may enter the pool", 蓝, true, 0, 0, {{0, 1}, {1, 0}}, 2},
        {"blocked by a stone and a slime", 绿, true, 8, 9, {{9, 9}}, 1},
        {"a black one without mana", 黑, false, 5, 5, {{4, 5}, {5, 4}, {5, 6}, {6, 5}}, 4},
        // Every tile but its own, the pool, the stone and the two other slimes.
        {"a black one with mana", 黑, true, 5, 5, {{0, 0}, {0, 2}, {0, 3}}, 95},
    };
    for (const auto& c : cases) {
        // The same obstacles serve all cases. From (8, 9) the slime on (7, 9) and the stone on (8,
        // 8) block two ways and the edge a third, which leaves (9, 9).
        地图类型 地图 = 新地图();
        地图[0][1]->物体索引 = 地块::水池;
        地图[8][8]->物体索引 = 地块::石头;
        放上(地图, 新史莱姆(绿), 7, 9);
        放上(地图, 新史莱姆(绿, 敌方), 9, 0);
        auto s = 新史莱姆(c.colour);
        if (!c.mana) s->蓝量(0);
        放上(地图, s, c.x, c.y);
        const 坐标表 found = 坐标of(移动目的地(地图, c.x, c.y, *s));
        // For the black slime with mana, 100 tiles less its own, the pool, the stone and two
        // slimes make 95. Without mana it gets the same four neighbours as the others.
        EXPECT_EQ(found.size(), c.count) << c.what;
        EXPECT_EQ(前几个(found, c.destinations.size()), c.destinations) << c.what;
    }
}

TEST_F(战斗规则Test, OnlyABlackSlimeWithManaTeleportsAndOnlyBeyondANeighbour) {
    struct Case {
        int colour;
        bool mana;
        坐标 to;
        bool teleport;
    } cases[] = {
        {黑, true, {5, 6}, false}, {黑, true, {5, 7}, true},  {黑, true, {6, 6}, true},
        {黑, false, {5, 7}, false}, {绿, true, {5, 7}, false}, {紫, true, {0, 0}, false},
    };
    for (const auto& c : cases) {
        auto s = 新史莱姆(c.colour);
        if (!c.mana) s->蓝量(0);
        const 地块 t(c.to.first, c.to.second);
        // From (5, 5), the tile (5, 6) is an ordinary step, while the diagonal (6, 6) already
        // counts as a teleport. The target's occupancy plays no part here, as the tile stands
        // alone without a board.
        EXPECT_EQ(是传送(*s, 5, 5, t), c.teleport) << s->颜色 << " to " << c.to.first << "," << c.to.second;
    }
}

TEST_F(战斗规则Test, TheNearestPlayerSlimeIgnoresThoseOffTheBoard) {
    struct Case {
        const char* what;
        坐标表 players;  // positions in list order; −1 means off the board
        std::optional<坐标> nearest;
    } cases[] = {
        {"dead ones are nearer but ignored", {{-1, -1}, {-1, 0}, {0, -1}, {3, 3}, {2, 0}}, 坐标{2, 0}},
        {"the earliest among equals", {{0, 4}, {4, 0}, {3, 3}}, 坐标{0, 4}},
        {"the earliest among equals, the other way", {{4, 0}, {0, 4}}, 坐标{4, 0}},
        {"nobody on the board", {{-1, -1}}, std::nullopt},
        {"nobody at all", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        地图类型 地图 = 新地图();
        std::vector<条目> players;
        for (auto [x, y] : c.players) {
            auto s = 新史莱姆(绿);
            // Entries with a negative coordinate cannot be put on a tile, because the index would
            // leave the board. They still join the list, so the rule has to pass over them itself.
            if (x >= 0 && y >= 0) {
                players.push_back(放上(地图, s, x, y));
            } else {
                s->x = x;
                s->y = y;
                players.push_back({s, {}});
            }
        }
        // Measured from (0, 0), the slime on (2, 0) beats (3, 3). Those on (0, 4) and (4, 0) are
        // equally far, so the one listed first is returned.
        EXPECT_EQ(坐标of(最近的敌人(地图, players, 0, 0)), c.nearest) << c.what;
    }
}

TEST_F(战斗规则Test, TheDestinationNearestTheGoalIsTheEarliestAmongEquals) {
    const 地图类型 地图 = 新地图();
    const std::vector<地块指针> around{地图[4][5], 地图[5][4], 地图[5][6], 地图[6][5]};
    struct Case {
        坐标 goal;
        std::optional<坐标> chosen;
    } cases[] = {{{7, 7}, 坐标{5, 6}}, {{0, 0}, 坐标{4, 5}}, {{9, 5}, 坐标{6, 5}}, {{5, 0}, 坐标{5, 4}}};
    // For the goal (7, 7), both (5, 6) and (6, 5) are three steps away; (5, 6) stands earlier in
    // the list and wins.
    for (const auto& c : cases)
        EXPECT_EQ(坐标of(最近目的地(around, *地图[c.goal.first][c.goal.second])), c.chosen)
            << c.goal.first << "," << c.goal.second;
    // An empty list is legal input: a slime that cannot move has no destination.
    EXPECT_EQ(最近目的地({}, *地图[0][0]), nullptr);
}

TEST_F(战斗规则Test, TheEnemyLooksForItsOwnSporeFirstInScanOrder) {
    constexpr int 绿色孢子 = 3, 红色孢子 = 4;
    地图类型 地图 = 新地图();
    地图[0][1]->物体索引 = 红色孢子;
    地图[0][3]->物体索引 = 绿色孢子;
    地图[1][5]->物体索引 = 红色孢子;
    地图[2][2]->物体索引 = 红色孢子;
    放上(地图, 新史莱姆(绿), 0, 1);  // stands on the first red spore, which is no longer free
    放上(地图, 新史莱姆(绿), 0, 2);
    放上(地图, 新史莱姆(绿, 敌方), 0, 4);
    放上(地图, 新史莱姆(绿), 4, 4);

    const 落子观察 red = 观察棋盘(地图, *新史莱姆(红, 敌方));
    // Red spores lie on (0, 1), (1, 5) and (2, 2). The first is occupied, so the scan, row by row,
    // settles on (1, 5).
    EXPECT_EQ(坐标of(red.同色孢子), (坐标{1, 5}));

    const 落子观察 blue = 观察棋盘(地图, *新史莱姆(蓝, 敌方));
    EXPECT_EQ(blue.同色孢子, nullptr);
    EXPECT_EQ(坐标of(blue.孢子), (坐标表{{0, 3}, {1, 5}, {2, 2}}));
    // Only the player's slimes are listed, in scan order; the enemy on (0, 4) is missing although
    // the scan passes it.
    EXPECT_THAT(blue.玩家位置, ElementsAre(坐标{0, 1}, 坐标{0, 2}, 坐标{4, 4}));

    const 落子观察 rainbow = 观察棋盘(地图, *彩色史莱姆());
    EXPECT_EQ(rainbow.同色孢子, nullptr);
    EXPECT_EQ(rainbow.孢子.size(), 3u);

    // Every colour finds its own spore when all seven lie free on the board.
    地图类型 all = 新地图();
    // Object numbers 3 to 9 are the seven spores. They lie in row 9 with nobody on the board, so
    // all of them are free.
    for (int k = 3; k <= 9; ++k) all[9][k]->物体索引 = k;
    for (int talent : {绿, 蓝, 红, 紫, 金, 黑, 白}) {
        const auto s = 新史莱姆(talent, 敌方);
        const 地块指针 own = 观察棋盘(all, *s).同色孢子;
        ASSERT_NE(own, nullptr) << s->颜色;
        EXPECT_EQ(own->孢子颜色(), s->颜色);
    }
}

TEST_F(战斗规则Test, PlacingBesideAPlayerSlimeSkipsTheBoardEdges) {
    struct Case {
        坐标 player;
        坐标表 candidates;
    } cases[] = {
        {{5, 5}, {{4, 5}, {6, 5}, {5, 4}, {5, 6}}},
        {{0, 5}, {{0, 4}, {0, 6}}},
        {{9, 5}, {{9, 4}, {9, 6}}},
        {{5, 0}, {{4, 0}, {6, 0}}},
        {{5, 9}, {{4, 9}, {6, 9}}},
        {{0, 0}, {}},
        {{9, 9}, {}},
        {{0, 9}, {}},
        {{9, 0}, {}},
        // A tree, a pool for a red slime, and another slime.
        {{2, 2}, {{3, 2}}},
    };
    // A player slime in row 0 or 9 offers only its neighbours within that row, one in column 0 or
    // 9 only those within the column, and a corner none. Thus (0, 5) gives (0, 4) and (0, 6), but
    // not the free tile (1, 5).
    for (const auto& c : cases) {
        地图类型 地图 = 新地图();
        地图[1][2]->物体索引 = 地块::树;
        地图[2][1]->物体索引 = 地块::水池;
        放上(地图, 新史莱姆(绿, 敌方), 2, 3);
        const auto [x, y] = c.player;
        放上(地图, 新史莱姆(绿), x, y);
        // The order is the row before, the row after, the column before, the column after. Around
        // (2, 2) the tree, the pool and the slime rule out three, which leaves (3, 2).
        EXPECT_EQ(坐标of(玩家旁落子地块(地图, x, y, *新史莱姆(红, 敌方))), c.candidates) << x << "," << y;
    }
}

// ---- skills ----

TEST_F(战斗规则Test, SkillAmountsRoundDown) {
    auto s = 新史莱姆(红);
    s->元素力 = 7;
    // 7 * 1.5 = 10.5 becomes 10, and 7 * 0.5 = 3.5 becomes 3.
    EXPECT_EQ(技能数值(*s, 1.5f), 10);
    EXPECT_EQ(技能数值(*s, 0.5f), 3);
    EXPECT_EQ(技能数值(*s, 0.0f), 0);
    EXPECT_EQ(技能消耗(*s), 3) << "the fire skill costs half the element power";
    auto rainbow = 彩色史莱姆();
    rainbow->元素力 = 7;
    EXPECT_EQ(技能消耗(*rainbow), 30) << "the rainbow skill has a fixed cost";

    // Healing costs a tenth of the maximum health, rounded down: 109 gives 10, 110 gives 11, and
    // below 10 it costs nothing.
    for (auto [maximum, cost] : std::vector<坐标>{{109, 10}, {110, 11}, {9, 0}, {0, 0}}) {
        s->血量上限 = maximum;
        EXPECT_EQ(治愈自伤(*s), cost) << maximum;
    }
}

TEST_F(战斗规则Test, TheHealerChoosesTheHealthiestHurtAllyOrNobody) {
    // The healer (maximum health 100, so healing costs it 10) is entry 0; its
    // element power 40 makes its skill cost 20 mana.
    struct Case {
        const char* what;
        int healerHealth, healerMana;
        std::vector<int> allies;  // health of a maximum of 100
        int target;               // entry index, −1 for nobody
    } cases[] = {
        {"the healthiest hurt ally", 50, 100, {60, 100, 80, 30}, 3},
        {"itself when it is the healthiest hurt one", 90, 100, {60, 100, 80}, 0},
        {"the earliest among equals", 50, 100, {70, 70}, 1},
        {"nobody is hurt", 100, 100, {100, 100}, -1},
        {"too little mana", 50, 19, {60}, -1},
        {"just the mana", 50, 20, {60}, 1},
        {"too little health to pay", 9, 100, {60}, -1},
        {"just the health to pay", 10, 100, {60}, 1},
    };
    for (const auto& c : cases) {
        auto healer = 新史莱姆(白);
        healer->元素力 = 40;
        healer->血量上限 = 100;
        healer->血量(c.healerHealth);
        healer->蓝量上限 = 100;
        healer->蓝量(c.healerMana);
        // The healer stands in its own list as entry 0, so it can be chosen itself; the allies
        // follow from entry 1.
        std::vector<条目> side{{healer, {}}};
        for (int health : c.allies) {
            auto ally = 新史莱姆(绿);
            ally->血量上限 = 100;
            ally->血量(health);
            side.push_back({ally, {}});
        }
        // Slimes at full health are left out, then the highest health wins: of 50, 60, 100, 80 and
        // 30 that is 80, entry 3. The healer must be able to pay both costs first, and having
        // exactly the cost is enough.
        const 条目* target = 治愈目标(*healer, side);
        // The result points into side, so subtracting the start of the vector gives the entry's
        // index.
        EXPECT_EQ(target == nullptr ? -1 : static_cast<int>(target - side.data()), c.target) << c.what;
    }
}

TEST_F(战斗规则Test, TheFireballCellCountsWholeTilesFromTheTargetRoundingDown) {
    struct Case {
        Vec2 p;
        int tx, ty;
        坐标 cell;
    } cases[] = {
        {{0, 0}, 4, 4, {4, 4}},      {{92.9f, 92.9f}, 4, 4, {4, 4}}, {{93, 0}, 4, 4, {4, 5}},
        {{-1, 0}, 4, 4, {4, 3}},     {{0, -1}, 4, 4, {3, 4}},        {{0, -186.5f}, 4, 4, {1, 4}},
        {{-200, 300}, 4, 4, {7, 1}}, {{-10, -10}, 0, 0, {1, 1}},     {{0, 10}, 9, 9, {9, 9}},
    };
    // The position is relative to the target and one cell is 93 wide. Rounding goes down, not
    // toward zero: -186.5 / 93 is just below -2 and becomes -3, so row 4 turns into row 1.
    for (const auto& c : cases)
        EXPECT_EQ(火球所在格(c.p, c.tx, c.ty), c.cell) << c.p.x << "," << c.p.y << " from " << c.tx << "," << c.ty;
}

TEST_F(战斗规则Test, TheFireballFliesAtItsSpeedAndLandsExactlyOnTheTarget) {
    // The speed is 200 units a second, so half a second covers 100. From a distance of 500, 400
    // remain, and both coordinates shrink to four fifths: (240, 320).
    const Vec2 once = 火球飞行({300, 400}, 0.5f);
    EXPECT_NEAR(once.x, 240, 1e-3);
    EXPECT_NEAR(once.y, 320, 1e-3);
    EXPECT_EQ(火球飞行({3, 4}, 0.5f), (Vec2{0, 0})) << "closer than one step";
    EXPECT_EQ(火球飞行({0, 100}, 0.5f), (Vec2{0, 0})) << "exactly one step";
    // Already at the target there is no direction to fly in; the result must stay at zero instead
    // of dividing by a zero length.
    EXPECT_EQ(火球飞行({0, 0}, 1.0f / 60), (Vec2{0, 0}));

    // The start is about 282 units away and a frame covers about 3.3, so some 85 frames are enough
    // and the limit of 1000 is reached only if the flight gets stuck.
    Vec2 p{-250, 130};
    for (int frame = 0; frame < 1000 && !(p == Vec2{0, 0}); ++frame) {
        const Vec2 next = 火球飞行(p, 1.0f / 60);
        // The small allowance absorbs float rounding. Together with the strict decrease below, it
        // rules out both jumps and flying past the target.
        EXPECT_LE(std::hypot(next.x - p.x, next.y - p.y), 200.0f / 60 + 1e-3f);
        EXPECT_LT(std::hypot(next.x, next.y), std::hypot(p.x, p.y));
        p = next;
    }
    EXPECT_EQ(p, (Vec2{0, 0}));
}

// ---- set-up and result ----

TEST_F(战斗规则Test, TheEnemyTalentIsTheFirstWhoseRunningWeightReachesTheDraw) {
    ckgz heavy;
    heavy.dic = {{3, 0.6f}, {4, 0.6f}, {5, 0.5f}};
    ckgz light;
    light.dic = {{3, 0.2f}, {4, 0.3f}};
    const ckgz none;
    struct Case {
        // The rows are held by reference, so the three tables above have to outlive the cases.
        const ckgz& row;
        float r;
        int talent;
    } cases[] = {
        {heavy, 0.0f, 3}, {heavy, 0.6f, 3}, {heavy, 0.61f, 4}, {heavy, 1.0f, 4},  // 5 is never reached
        {light, 0.2f, 3}, {light, 0.4f, 4}, {light, 0.5f, 4},  {light, 0.51f, 0}, {light, 1.0f, 0},
        {none, 0.0f, 0},
    };
    // The heavy weights add up to 0.6, then 1.2, so a draw of 1.0 already stops at talent 4. The
    // light ones end at 0.5; a draw above that, or an empty row, falls back to talent 0.
    for (const auto& c : cases) EXPECT_EQ(选择敌人天赋(c.row, c.r), c.talent) << c.r;
}

TEST_F(战斗规则Test, SlimesLineUpHighestLevelFirstKeepingTheirOrder) {
    std::vector<std::shared_ptr<史莱姆>> team;
    for (int level : {3, 5, 3, 5, 1}) {
        team.push_back(新史莱姆(绿));
        team.back()->等级 = level;
    }
    // Levels 3, 5, 3, 5, 1 give the positions 1, 3, 0, 2, 4: equal levels stay in team order,
    // which needs a stable sort.
    EXPECT_THAT(按等级排序(team), ElementsAre(team[1], team[3], team[0], team[2], team[4]));
    EXPECT_TRUE(按等级排序({}).empty());
}

TEST_F(战斗规则Test, AWonBattlePaysTheEssenceOfEveryEnemyDeadOrAlive) {
    std::vector<std::shared_ptr<史莱姆>> enemies;
    for (int essence : {3, 0, 7}) {
        enemies.push_back(新史莱姆(绿, 敌方));
        enemies.back()->奖励精华 = essence;
    }
    enemies[0]->血量(0);
    // The first enemy has no health left and its 3 still counts: 3 + 0 + 7 = 10.
    EXPECT_EQ(胜利精华(enemies), 10);
    EXPECT_EQ(胜利精华({}), 0);
}

class 清理队伍Test : public 战斗规则Test {
protected:
    // Lines left over from earlier are discarded before recording starts, so the test sees only
    // what 清理队伍 writes. TearDown discards the rest and switches recording off again for the tests
    // that follow.
    void SetUp() override {
        战斗规则Test::SetUp();
        Log::takeLines();
        Log::keepLines(true);
    }
    void TearDown() override {
        Log::takeLines();
        Log::keepLines(false);
    }
};

TEST_F(清理队伍Test, SlimesWithoutHealthLeaveTheTeamAndTheOthersStay) {
    struct Case {
        const char* what;
        std::vector<int> health;  // stored health of each team slime
        std::vector<std::size_t> kept;
    } cases[] = {
        {"a lost battle", {0, 0, -20, 0}, {}},
        {"an unplaced slime keeps its place", {0, 4200, -5, 1}, {1, 3}},
        {"nobody fell", {5, 6}, {0, 1}},
        {"no team", {}, {}},
    };
    for (const auto& c : cases) {
        玩家 wj;
        wj.队伍.clear();
        for (int health : c.health) {
            wj.队伍.push_back(新史莱姆(绿));
            wj.队伍.back()->血量(health);
        }
        std::vector<std::shared_ptr<史莱姆>> expected;
        // The expected team is picked before the call, because the removal shifts the positions
        // that kept refers to.
        for (std::size_t i : c.kept) expected.push_back(wj.队伍[i]);

        const int removed = 清理队伍(wj);

        EXPECT_EQ(wj.队伍, expected) << c.what;
        EXPECT_EQ(removed, static_cast<int>(c.health.size() - c.kept.size())) << c.what;
        // There must be one log line for each removed slime, and none when nobody leaves. Health
        // of 0 or below means removal, while 1 is enough to stay.
        EXPECT_EQ(Log::takeLines(), std::vector<std::string>(static_cast<std::size_t>(removed), "离队一个史莱姆")) << c.what;
    }
}

TEST_F(战斗规则Test, ARunawayEnemyJoinsWithFullHealthAndMana) {
    玩家 wj;
    // The starting size is read, not assumed, so the test holds whatever team a new player begins
    // with.
    const std::size_t before = wj.队伍.size();
    auto enemy = 新史莱姆(红, 敌方);
    enemy->血量(-30);
    enemy->蓝量(0);

    敌人加入(wj, enemy);

    ASSERT_EQ(wj.队伍.size(), before + 1);
    EXPECT_EQ(wj.队伍.back(), enemy);
    EXPECT_EQ(enemy->血量(), enemy->血量上限);
    EXPECT_EQ(enemy->蓝量(), enemy->蓝量上限);
    // Without this check a maximum of 0 would let the comparison of health with its maximum pass
    // for an empty slime.
    EXPECT_GT(enemy->血量上限, 0);
}

}  // namespace
}  // namespace gelhold
