// Battles played through the headless driver from the main page: an enemy
// card opens the board, a battle won and one lost by taps alone, an undo,
// and a battle left by closing the game. The player here decides from what
// the screen shows; the tests check what the game holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "model/史莱姆.h"
#include "model/玩家.h"
#include "游戏测试.h"

namespace gelhold {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Not;
using json = nlohmann::json;

const std::string kBattle = "UI/战斗/战斗";
constexpr int kSide = 10;

// One tile as the board shows it.
struct 格子 {
    int x = 0, y = 0;
    std::string 物体;     // the object's sprite: "战斗/空" for bare ground
    int 阵营 = -1;        // the slime standing there: 1 ours, 0 the enemy's, -1 none
    float 血量 = 0;       // its health bar's fill
    bool 可攻击 = false;  // the attack highlight

    // Bare ground nobody stands on: a slime of any colour may go there.
    bool 空地() const { return 阵营 < 0 && 物体 == "战斗/空"; }
};

float 距离(const 格子& a, const 格子& b) { return std::hypot(float(a.x - b.x), float(a.y - b.y)); }

const json* 子节点(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// What a player sees of a battle: whether the actions are offered, which of
// the panel's buttons may be pressed, and the board.
struct 战况 {
    bool 我方回合 = false;
    std::set<std::string> 可按;
    std::vector<格子> 棋盘;  // x, then y ascending

    // Nothing once the battle panel has closed.
    static std::optional<战况> 看(游戏进程& g) {
        const json answer = g.命令("dump " + kBattle);
        if (!answer.value("ok", false)) return std::nullopt;
        战况 v;
        bool actions = false;
        v.读(answer["tree"], actions);
        // The row of actions is shown before the first turn too, all of them off.
        v.我方回合 = actions && (v.可按.contains("0") || v.可按.contains("1") || v.可按.contains("2"));
        return v;
    }

    const 格子& at(int x, int y) const { return 棋盘[static_cast<std::size_t>(x * kSide + y)]; }

    std::vector<格子> 的(int side) const {
        std::vector<格子> out;
        for (const 格子& t : 棋盘)
            if (t.阵营 == side) out.push_back(t);
        return out;
    }

    // How far t lies from the nearest enemy slime; from the board's middle while none stands on it.
    float 离敌人(const 格子& t) const {
        float best = std::numeric_limits<float>::max();
        for (const 格子& e : 的(0)) best = std::min(best, 距离(t, e));
        if (best == std::numeric_limits<float>::max()) best = std::hypot(t.x - 4.5f, t.y - 4.5f);
        return best;
    }

    static std::size_t 序号(const 格子& t) { return static_cast<std::size_t>(t.x * kSide + t.y); }

    std::vector<格子> 邻格(const 格子& t) const {
        std::vector<格子> out;
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int x = t.x + dx, y = t.y + dy;
            if (x >= 0 && x < kSide && y >= 0 && y < kSide) out.push_back(at(x, y));
        }
        return out;
    }

    // Per tile, the steps over bare ground to a tile beside an enemy; a large
    // number where none leads there.
    std::vector<int> 到敌人旁的步数() const {
        constexpr int far = kSide * kSide;
        std::vector<int> steps(棋盘.size(), far);
        std::vector<格子> frontier;
        for (const 格子& e : 的(0))
            for (const 格子& n : 邻格(e))
                if (n.空地() && steps[序号(n)] == far) {
                    steps[序号(n)] = 0;
                    frontier.push_back(n);
                }
        for (std::size_t i = 0; i < frontier.size(); ++i)
            for (const 格子& n : 邻格(frontier[i]))
                if (n.空地() && steps[序号(n)] == far) {
                    steps[序号(n)] = steps[序号(frontier[i])] + 1;
                    frontier.push_back(n);
                }
        return steps;
    }

private:
    void 读(const json& node, bool& actions) {
        const std::string name = node.value("name", "");
        if (name == "玩家操作按钮") actions = true;
        if (name.size() == 1 && node.value("interactable", false)) 可按.insert(name);
        if (name == "战场") {
            for (const auto& tile : node["children"]) 棋盘.push_back(读格子(tile));
            return;
        }
        if (node.contains("children"))
            for (const auto& c : node["children"]) 读(c, actions);
    }

    static 格子 读格子(const json& tile) {
        格子 t;
        const std::string name = tile["name"];
        t.x = std::stoi(name.substr(0, name.find(',')));
        t.y = std::stoi(name.substr(name.find(',') + 1));
        // A burnt tree hides its object: bare ground again.
        const json* object = 子节点(tile, "物体");
        t.物体 = object ? object->value("sprite", "") : "战斗/空";
        t.可攻击 = 子节点(tile, "可交互图标2") != nullptr;
        if (const json* slime = 子节点(tile, "战斗史莱姆")) {
            const json* bars = 子节点(*slime, "属性");
            const json* badge = 子节点(*bars, "等级图标");
            t.阵营 = badge->value("sprite", "") == "战斗/等级圈圈" ? 1 : 0;
            t.血量 = 子节点(*子节点(*bars, "血量上限"), "血量")->value("fill", 0.0f);
        }
        return t;
    }
};

// A player who fights a battle to its end with taps: on each turn it attacks
// the weakest enemy in reach, or else places a reserve slime on the bare
// ground nearest the enemy, or else steps a slime towards it. One who does not
// fight back only places and walks, and attacks when it cannot walk.
class 战斗玩家 {
public:
    enum class 打法 { 进攻, 不还手 };

    战斗玩家(游戏进程& g, 打法 way) : g_(g), way_(way) {}

    // Plays turn after turn until the panel closes, at most 最多回合 turns.
    void 打完(int 最多回合) {
        for (int turn = 0; turn < 最多回合; ++turn) {
            const std::optional<战况> v = 等我方回合();
            if (!v || ::testing::Test::HasFatalFailure()) return;
            出手(*v);
        }
        ADD_FAILURE() << "战斗打了 " << 最多回合 << " 回合还没有结束";
    }

    // The board once the actions are offered again; nothing when the battle has ended.
    std::optional<战况> 等我方回合() {
        for (int i = 0; i < 100; ++i) {
            g_.必须("wait 0.2");
            std::optional<战况> v = 战况::看(g_);
            if (!v || v->我方回合) return v;
        }
        ADD_FAILURE() << "等了 20 秒还没有轮到我方";
        return std::nullopt;
    }

    void 落子到(int x, int y) {
        g_.必须("click " + kBattle + " 2");
        g_.必须("frames 1");
        点格子(x, y);
        g_.必须("click " + kBattle + " 5");
    }

private:
    void 出手(const 战况& v) {
        const bool attack = v.可按.contains("0");
        if (attack && way_ == 打法::进攻) return 攻击();
        if (v.可按.contains("2")) return 落子(v);
        if (v.可按.contains("1") && 移动(v)) return;
        if (attack) return 攻击();
        ADD_FAILURE() << "我方回合却没有能做的事";
    }

    void 攻击() {
        g_.必须("click " + kBattle + " 0");
        g_.必须("frames 1");
        const std::optional<战况> v = 战况::看(g_);
        ASSERT_TRUE(v);
        const 格子* target = nullptr;
        for (const 格子& t : v->棋盘)
            if (t.可攻击 && (target == nullptr || t.血量 < target->血量)) target = &t;
        ASSERT_NE(target, nullptr) << "攻击键亮着，却没有可攻击的敌人";
        点格子(target->x, target->y);
    }

    void 落子(const 战况& v) {
        const 格子* best = nullptr;
        for (const 格子& t : v.棋盘)
            if (t.空地() && (best == nullptr || v.离敌人(t) < v.离敌人(*best))) best = &t;
        ASSERT_NE(best, nullptr) << "棋盘上没有空地可以落子";
        落子到(best->x, best->y);
    }

    // A step of one of ours onto bare ground, the one that leaves the fewest
    // steps to a tile beside an enemy (around trees and stones, not through
    // them).
    bool 移动(const 战况& v) {
        const std::vector<int> steps = v.到敌人旁的步数();
        std::optional<格子> from, to;
        for (const 格子& s : v.的(1))
            for (const 格子& n : v.邻格(s))
                if (n.空地() && (!to || steps[v.序号(n)] < steps[v.序号(*to)])) {
                    from = s;
                    to = n;
                }
        if (!to) return false;
        g_.必须("click " + kBattle + " 1");
        g_.必须("frames 1");
        点格子(from->x, from->y);
        g_.必须("frames 1");
        点格子(to->x, to->y);
        return true;
    }

    void 点格子(int x, int y) { g_.必须("tile " + std::to_string(x) + " " + std::to_string(y)); }

    游戏进程& g_;
    打法 way_;
};

// The first face-down enemy card of the row of the slot in use.
int 敌人卡(const json& state) {
    const json& cards = 游戏测试::当前存档(state)["卡牌数组"];
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int type = 游戏测试::表行(state, "卡牌类型表", cards[i]["类型"])["索引"];
        if (type >= 4 && type <= 6 && !cards[i]["翻开"].get<bool>()) return static_cast<int>(i);
    }
    return -1;
}

// The places that a side's entries name, in the team ("队伍序号") or among the enemies ("敌人序号").
std::vector<int> 序号(const json& entries, const char* place = "队伍序号") {
    std::vector<int> out;
    for (const auto& e : entries) out.push_back(e.at(place));
    return out;
}

// The slime a battle entry names: ours in the slot in use, the enemy's in 敌人队伍.
json 战斗中的史莱姆(const json& state, const json& entry) {
    if (entry.contains("队伍序号")) return 游戏测试::当前存档(state)["队伍"].at(entry["队伍序号"].get<std::size_t>());
    return state.at("战斗").at("敌人队伍").at(entry.at("敌人序号").get<std::size_t>());
}

std::vector<int> 从零数起(std::size_t n) {
    std::vector<int> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<int>(i);
    return out;
}

std::vector<std::string> 消息(游戏进程& g) { return g.必须("toasts")["toasts"]; }

// A tile to place a slime on: a spore if there is one (the undo puts an
// eaten spore back), else bare ground.
std::pair<int, int> 落子格(const json& battle) {
    const auto first = [&](auto&& wanted) -> std::pair<int, int> {
        for (int i = 0; i < kSide * kSide; ++i)
            if (wanted(battle["物体"][i / kSide][i % kSide].get<int>())) return {i / kSide, i % kSide};
        return {-1, -1};
    };
    const auto spore = first([](int object) { return object > 2; });
    return spore.first >= 0 ? spore : first([](int object) { return object == -1; });
}

std::size_t 子项数(const json& tree, const std::string& name) {
    if (!tree.contains("children")) return 0;
    if (tree.value("name", "") == name) return tree["children"].size();
    for (const auto& c : tree["children"])
        if (const std::size_t n = 子项数(c, name)) return n;
    return 0;
}

class 战斗E2ETest : public 游戏测试 {
protected:
    // On the main page of slot 0, with the index of the enemy card to turn.
    std::unique_ptr<游戏进程> 主页(int& card) {
        auto g = 启动();
        进入存档(*g);
        card = 敌人卡(状态(*g));
        EXPECT_GE(card, 0) << "the row holds an enemy card";
        return g;
    }

    // On slot 0's main page with its first enemy card just turned; null (and
    // the test failed) when the row holds none.
    std::unique_ptr<游戏进程> 翻开敌人卡() {
        int card = -1;
        auto g = 主页(card);
        if (card < 0) return nullptr;
        开战(*g, card);
        return g;
    }

    // Turns the enemy card; the colony as the battle finds it.
    static json 开战(游戏进程& g, int card) {
        g.必须("click-item UI/主页/主页 翻牌列表 " + std::to_string(card));
        return 玩家(g);
    }

    // Every slime of the colony at the given level, as the essence of a long game buys.
    static void 升级到(gelhold::玩家& p, int level) {
        for (const auto& s : p.队伍)
            while (s->等级 < level) s->经验(s->经验() + s->经验上限());
    }
};

TEST_F(战斗E2ETest, AnEnemyCardOpensTheBoardWithBothReservesAfterSavingTheColony) {
    int card = -1;
    auto g = 主页(card);
    ASSERT_GE(card, 0);
    const json before = 玩家(*g);
    const json opened = 开战(*g, card);
    const auto atOpening = 复制数据("开战时");
    战斗玩家 player(*g, 战斗玩家::打法::进攻);
    ASSERT_TRUE(player.等我方回合());

    EXPECT_EQ(opened["游戏时间"], before["游戏时间"].get<int>() + 1) << "the card passed a day";
    EXPECT_TRUE(opened["卡牌数组"][card]["翻开"]);
    EXPECT_EQ(opened["精华"], before["精华"]);
    const json panels = g->必须("panels")["panels"];
    EXPECT_THAT(panels, Contains(json{{"path", kBattle}, {"layer", 2}}));

    const json state = 状态(*g);
    const json& b = state["战斗"];
    ASSERT_TRUE(b.is_object());
    EXPECT_EQ(b["操作回合状态"], 1);
    EXPECT_EQ(b["悔棋次数"], 3);
    EXPECT_EQ(b["悔棋存档"].size(), 1u) << "the first turn took the first snapshot";
    ASSERT_EQ(b["物体"].size(), 10u);
    for (const auto& row : b["物体"]) EXPECT_EQ(row.size(), 10u);
    const std::size_t team = opened["队伍"].size();
    std::vector<int> reserve = 序号(b["双方队伍"]["1"]);
    std::sort(reserve.begin(), reserve.end());
    EXPECT_EQ(reserve, 从零数起(team)) << "the whole team waits in our reserve";
    ASSERT_FALSE(b["敌人队伍"].empty());
    std::vector<int> enemies = 序号(b["双方队伍"]["0"], "敌人序号");
    std::sort(enemies.begin(), enemies.end());
    EXPECT_EQ(enemies, 从零数起(b["敌人队伍"].size())) << "every enemy waits in its reserve";
    EXPECT_TRUE(b["上阵史莱姆"]["0"].empty());
    EXPECT_TRUE(b["上阵史莱姆"]["1"].empty());
    for (const auto& side : {b["双方队伍"]["0"], b["双方队伍"]["1"]})
        for (std::size_t i = 1; i < side.size(); ++i)
            EXPECT_GE(战斗中的史莱姆(state, side[i - 1])["等级"].get<int>(), 战斗中的史莱姆(state, side[i])["等级"].get<int>())
                << "highest level first";

    const json tree = g->必须("dump " + kBattle)["tree"];
    EXPECT_EQ(子项数(tree, "0史莱姆列表"), b["敌人队伍"].size()) << "the enemy's reserve is shown";
    EXPECT_EQ(子项数(tree, "1史莱姆列表"), team) << "and ours";
    const std::optional<战况> v = 战况::看(*g);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->棋盘.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(v->棋盘[i].x * kSide + v->棋盘[i].y, i) << "tiles in creation order";
        const int object = b["物体"][v->棋盘[i].x][v->棋盘[i].y];
        EXPECT_EQ(v->棋盘[i].物体, object < 0 ? "战斗/空" : "战斗/" + std::to_string(object));
    }
    EXPECT_EQ(v->可按, (std::set<std::string>{"2", "3"})) << "only placing and the video on the first turn";
    EXPECT_EQ(g->必须("text " + kBattle + " 悔棋文本")["text"], "悔棋：3次");
    EXPECT_FALSE(g->命令("click " + kBattle + " 4")["ok"]) << "nothing to undo yet";
    EXPECT_EQ(g->退出(), 0);

    EXPECT_EQ(存档中的玩家(atOpening), opened) << "the save written as the battle opened";
}

TEST_F(战斗E2ETest, AWonBattlePaysTheEnemiesRewardsAndIsSavedAsItEnds) {
    改写存档([](gelhold::玩家& p) { 升级到(p, 40); });
    int card = -1;
    auto g = 主页(card);
    ASSERT_GE(card, 0);
    const json before = 玩家(*g);
    消息(*g);
    开战(*g, card);
    战斗玩家(*g, 战斗玩家::打法::进攻).打完(40);
    ASSERT_FALSE(HasFailure());

    EXPECT_THAT(面板(*g), Not(Contains(kBattle)));
    EXPECT_THAT(面板(*g), Contains("UI/主页/主页"));
    const std::vector<std::string> toasts = 消息(*g);
    EXPECT_THAT(toasts, Contains("战斗胜利"));
    int reward = -1;
    for (const std::string& t : toasts)
        if (t.starts_with("获得史莱姆精华*")) reward = std::stoi(t.substr(std::string("获得史莱姆精华*").size()));
    EXPECT_GT(reward, 0);
    const json after = 玩家(*g);
    EXPECT_EQ(after["精华"], before["精华"].get<int>() + reward) << "the enemies' rewards, paid once";
    EXPECT_EQ(g->必须("text UI/主页/主页 精华")["text"], "史莱姆精华：" + std::to_string(after["精华"].get<int>()));
    for (const auto& s : after["队伍"]) EXPECT_GT(s["_血量"].get<int>(), 0) << "the fallen left the team";
    const auto atEnd = 复制数据("战后");
    EXPECT_EQ(g->退出(), 0);

    EXPECT_EQ(存档中的玩家(atEnd), after) << "the save written as the battle ended";
    auto again = 启动();
    EXPECT_EQ(again->必须("state")["存档数据"]["存档数组"][0]["精华"], after["精华"]);
    EXPECT_EQ(again->退出(), 0);
}

TEST_F(战斗E2ETest, ALostBattleEmptiesTheTeamOfTheDeadAndIsSavedAsItEnds) {
    // Three slimes that came out of their last battle with one point of health each.
    改写存档([](gelhold::玩家& p) {
        p.队伍.resize(3);
        for (const auto& s : p.队伍) s->血量(1);
    });
    int card = -1;
    auto g = 主页(card);
    ASSERT_GE(card, 0);
    const json before = 玩家(*g);
    消息(*g);
    开战(*g, card);
    战斗玩家(*g, 战斗玩家::打法::不还手).打完(40);
    ASSERT_FALSE(HasFailure());

    EXPECT_THAT(面板(*g), Not(Contains(kBattle)));
    EXPECT_THAT(消息(*g), Contains("战斗失败"));
    const json after = 玩家(*g);
    EXPECT_TRUE(after["队伍"].empty()) << "every slime fought and fell";
    EXPECT_EQ(after["精华"], before["精华"]) << "a lost battle pays nothing";
    const auto atEnd = 复制数据("战后");
    EXPECT_EQ(g->退出(), 0);

    EXPECT_EQ(存档中的玩家(atEnd), after) << "the save written as the battle ended";
    auto again = 启动();
    EXPECT_TRUE(again->必须("state")["存档数据"]["存档数组"][0]["队伍"].empty());
    EXPECT_EQ(again->退出(), 0);
}

TEST_F(战斗E2ETest, UndoOnTheSecondTurnTakesThePlacementBackAndSpendsOneUndo) {
    auto g = 翻开敌人卡();
    ASSERT_NE(g, nullptr);
    战斗玩家 player(*g, 战斗玩家::打法::进攻);
    ASSERT_TRUE(player.等我方回合());
    const json first = g->必须("state")["战斗"];
    const auto [x, y] = 落子格(first);
    const int placed = first["双方队伍"]["1"][0]["队伍序号"];
    player.落子到(x, y);
    ASSERT_TRUE(player.等我方回合());

    const json secondState = 状态(*g);
    const json& second = secondState["战斗"];
    ASSERT_EQ(second["上阵史莱姆"]["1"].size(), 1u);
    EXPECT_EQ(second["上阵史莱姆"]["1"][0]["队伍序号"], placed);
    const json slime = 战斗中的史莱姆(secondState, second["上阵史莱姆"]["1"][0]);
    EXPECT_EQ(slime["史莱姆阵营"], 1);
    EXPECT_EQ(slime["x"], x);
    EXPECT_EQ(slime["y"], y);
    EXPECT_EQ(second["物体"][x][y], -1) << "a spore is eaten, bare ground stays bare";
    EXPECT_EQ(second["悔棋存档"].size(), 2u);
    EXPECT_EQ(second["上阵史莱姆"]["0"].size(), 1u) << "the enemy placed one of its own";

    g->必须("click " + kBattle + " 4");
    // The actions stay on screen while the undo rebuilds the board, a dozen frames.
    g->必须("wait 1");
    ASSERT_TRUE(player.等我方回合());
    const json undoneState = 状态(*g);
    const json& undone = undoneState["战斗"];
    EXPECT_EQ(undone["操作回合状态"], 1);
    EXPECT_EQ(undone["悔棋次数"], 2);
    EXPECT_EQ(undone["悔棋存档"].size(), 1u) << "the snapshot restored is gone, the latest stays";
    EXPECT_THAT(序号(undone["双方队伍"]["1"]), Contains(placed)) << "back in the reserve";
    EXPECT_EQ(undone["双方队伍"]["1"].size(), first["双方队伍"]["1"].size());
    EXPECT_TRUE(undone["上阵史莱姆"]["1"].empty());
    EXPECT_TRUE(undone["上阵史莱姆"]["0"].empty()) << "the enemy's placement went back too";
    EXPECT_EQ(undone["双方队伍"]["0"].size(), first["双方队伍"]["0"].size());
    EXPECT_EQ(undone["物体"], first["物体"]) << "the board's objects as the first turn found them";
    const json back = 战斗中的史莱姆(undoneState, json{{"队伍序号", placed}});
    EXPECT_EQ(back["等级"], slime["等级"]) << "what the slime gained on the board stays";
    EXPECT_EQ(back["临时状态"], (json{{"攻击", 0}, {"防御", 0}, {"血量", 0}, {"蓝量", 0}}));
    EXPECT_EQ(g->必须("text " + kBattle + " 悔棋文本")["text"], "悔棋：2次");
    EXPECT_FALSE(g->命令("click " + kBattle + " 4")["ok"]) << "one snapshot left: nothing more to undo this turn";
    const std::optional<战况> v = 战况::看(*g);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->的(1).empty() && v->的(0).empty()) << "the board shows nobody";
    EXPECT_EQ(g->退出(), 0);
}

// The undo and the video wait for the player's choice, as their taps do: a
// player sees them greyed while a turn runs rather than tap them in vain.
TEST_F(战斗E2ETest, TheUndoAndTheVideoAreGreyedWhileATurnRuns) {
    auto g = 翻开敌人卡();
    ASSERT_NE(g, nullptr);
    战斗玩家 player(*g, 战斗玩家::打法::进攻);
    ASSERT_TRUE(player.等我方回合());
    const auto [x, y] = 落子格(g->必须("state")["战斗"]);
    player.落子到(x, y);
    g->必须("frames 2");
    for (const char* button : {"3", "4"})
        EXPECT_FALSE(g->命令("click " + kBattle + " " + button)["ok"]) << button << " while the turn runs";
    ASSERT_TRUE(player.等我方回合());
    g->必须("frames 1");
    g->必须("click " + kBattle + " 3");
    g->必须("frames 10");
    // The tests' videos end at once.
    EXPECT_THAT(面板(*g), Not(Contains(kBattle))) << "the video plays once the player chooses again";
    EXPECT_EQ(g->退出(), 0);
}

// A card that opens a battle is spent and saved with the day it took: a tap
// on 返回 in the same frame does not close the page under the battle.
TEST_F(战斗E2ETest, ReturnTappedWithAnEnemyCardWaitsForTheBattle) {
    auto g = 翻开敌人卡();
    ASSERT_NE(g, nullptr);
    g->必须("click UI/主页/主页 6");
    g->必须("frames 30");
    EXPECT_THAT(面板(*g), AllOf(Contains(kBattle), Contains("UI/主页/主页")));
    EXPECT_EQ(g->退出(), 0);
}

class 战斗中关闭Test : public 战斗E2ETest, public ::testing::WithParamInterface<关闭方式> {};

TEST_P(战斗中关闭Test, ClosingTheGameAbandonsTheBattleAndKeepsTheColonyAsItBegan) {
    json before, opened;
    {
        int card = -1;
        auto g = 主页(card);
        ASSERT_GE(card, 0);
        before = 玩家(*g);
        opened = 开战(*g, card);
        // A turn each: our slime and the enemy's stand on the board.
        战斗玩家 player(*g, 战斗玩家::打法::进攻);
        const std::optional<战况> v = player.等我方回合();
        ASSERT_TRUE(v);
        for (const 格子& t : v->棋盘)
            if (t.空地()) {
                player.落子到(t.x, t.y);
                break;
            }
        ASSERT_TRUE(player.等我方回合());
        ASSERT_EQ(g->必须("state")["战斗"]["上阵史莱姆"]["1"].size(), 1u);
        EXPECT_EQ(关闭(*g, GetParam().how), 0) << "a close is no crash";
    }
    auto g = 启动();
    const json slot = g->必须("state")["存档数据"]["存档数组"][0];
    EXPECT_EQ(slot, opened) << "the colony as the battle found it";
    EXPECT_EQ(slot["游戏时间"], before["游戏时间"].get<int>() + 1) << "the day passed";
    EXPECT_EQ(slot["精华"], before["精华"]) << "no reward paid";
    EXPECT_EQ(g->退出(), 0);
}

INSTANTIATE_TEST_SUITE_P(方式, 战斗中关闭Test,
                         ::testing::ValuesIn(k关闭方式),
                         [](const auto& info) { return std::string(info.param.名); });

}  // namespace
}  // namespace gelhold
