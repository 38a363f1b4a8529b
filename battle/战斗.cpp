/*
 * Runs a battle from set-up to its end. 初始化 starts a routine that creates the enemies, fills both
 * reserves, builds the board over several frames and opens the player's turn; after that, 操作回合状态
 * decides which action of 玩家回合 a click reaches. Slimes are shared between teams, lists, tiles and
 * snapshots, and a placed slime passes from 双方队伍 to 上阵史莱姆. Those two lists decide the result, so
 * they must agree with what stands on the board.
 */
#include "battle/战斗.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/敌人回合.h"
#include "battle/战斗规则.h"
#include "battle/玩家回合.h"
#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/core/Log.h"
#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/scene/事件.h"
#include "framework/services/提示接收者.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/utilities/方法.h"
#include "model/史莱姆.h"
#include "model/地形属性.h"
#include "model/存档.h"
#include "model/敌人生成规则.h"
#include "model/激励广告.h"
#include "model/玩家.h"
#include "model/资源.h"

namespace gelhold {

namespace {

// The battle modifiers of a fresh reserve entry.
OrderedMap<std::string, int> 新临时状态() { return {{"攻击", 0}, {"防御", 0}, {"血量", 0}, {"蓝量", 0}}; }

void 设原尺寸图像(SceneObject& o, const std::string& sprite) {
    if (auto* image = o.getComponent<Image>()) {
        image->sprite = sprite;
        image->setNativeSize();
    }
}

// A slime stands in a side's list once, so its entry is found by the slime
// even when the list entry was rebuilt since it was chosen.
void 删除条目(std::vector<条目>& list, const 条目& e) {
    std::erase_if(list, [&](const 条目& x) { return x.史莱姆 == e.史莱姆; });
}

}  // namespace

void 战斗::初始化(const 敌人生成规则& 敌人生成规则, std::shared_ptr<地形属性> 地形属性) {
    wj = &资源::单例().玩家();
    // Just the address is kept and the routine started below reads through it, so the caller's
    // rule must stay alive that long.
    drgz = &敌人生成规则;
    dx = std::move(地形属性);
    wjhh = object().getComponent<玩家回合>();
    drhh = object().getComponent<敌人回合>();
    悔棋次数 = 3;
    悔棋存档.clear();
    音效::换背景音乐(音频名::战斗音乐);
    startRoutine(初始化战斗场景());
}

void 战斗::update() {
    // A video over the battle stops its clock, as a full-screen video stops a game.
    const 激励广告* video = 资源::单例().gg;
    object().setPaused(video != nullptr && video->播放中());
    刷新按钮();
}

Routine 战斗::初始化战斗场景() {
    生成敌人(*drgz);
    co_await nextFrame();
    初始化数据();
    co_await nextFrame();
    地图 = 新地图();
    地块列表 = 生成地形(地图, *dx);
    // Waited for because a slime can be placed only on a tile whose scene object exists, and the
    // board takes several frames to build.
    co_await waitFor(startRoutine(初始化地形()));
    初始化史莱姆阵容(敌方);
    co_await nextFrame();
    初始化史莱姆阵容(我方);
    co_await nextFrame();
    wjhh->回合开始(0);
    // A player with no slimes at all loses here, before any choice is made.
    计算游戏结果();
}

void 战斗::生成敌人(const 敌人生成规则& rule) {
    敌人队伍.clear();
    // The count is read once to fix the loop's bound, while level and reward are asked for again
    // with each enemy.
    const int n = rule.数量();
    const ckgz& pool = 资源::单例().ckDic.at(rule.卡池);
    for (int i = 0; i < n; ++i) {
        const int t = 选择敌人天赋(pool, 方法::单例().随机数(0.0f, 1.0f));
        auto s = std::make_shared<史莱姆>(t, rule.等级());
        s->形态技能 = 资源::单例().技能字典.at(0).at(1);
        s->分化();
        s->奖励精华 = rule.奖励();
        敌人队伍.push_back(std::move(s));
    }
}

// Everyone starts in reserve with nobody on the board. The side number set here is what the click
// tests and the level ring go by. The entries have no display until 初始化史莱姆阵容 has loaded one.
void 战斗::初始化数据() {
    双方队伍 = 空双方条目();
    上阵史莱姆 = 空双方条目();
    for (const auto& s : 按等级排序(敌人队伍)) {
        s->史莱姆阵营 = 敌方;
        双方队伍.at(敌方).push_back({s, {}});
    }
    for (const auto& s : 按等级排序(wj->队伍)) {
        s->史莱姆阵营 = 我方;
        双方队伍.at(我方).push_back({s, {}});
    }
    if (auto* confirm = 获取UI<Button>("5")) confirm->interactable = false;
}

void 战斗::初始化史莱姆阵容(int v) {
    对象(fmt::format("蒙版{}", v)).setActive(false);
    SceneObject& list = 对象(fmt::format("{}史莱姆列表", v));
    方法::单例().清理(list, 0);
    for (const 条目& e : 双方队伍.at(v)) {
        std::shared_ptr<史莱姆> s = e.史莱姆;
        // The display arrives through a callback, when the loop's reference to the entry may be
        // dead. The lambda therefore holds the slime itself.
        加载资源::单例().异步加载(*this, "UI/战斗/史莱姆", [this, v, s, &list](std::unique_ptr<SceneObject> copy) {
            SceneObject& o = list.adoptChild(std::move(copy));
            o.rect.localScale = {1, 1};
            // The entry of this slime, wherever the list stands now.
            auto& entries = 双方队伍.at(v);
            const auto at = std::find_if(entries.begin(), entries.end(), [&](const 条目& x) { return x.史莱姆 == s; });
            if (at != entries.end()) at->对象 = o;
            SceneObject& icon = *o.find("图标");
            设原尺寸图像(icon, "史莱姆/" + s->颜色);
            地块::刷新史莱姆显示(*s, icon);
            o.getComponent<Button>()->onClick.addListener([this, v, s, &o] { 阵容点击(v, {s, o}); });
            // Being listed in reserve sets the modifiers back to zero, after an undo as well as at
            // the start.
            s->临时状态 = 新临时状态();
        });
    }
}

// Puts the slimes back after an undo. The tiles of a snapshot carry neither slime nor display, so
// both are set again from the coordinates each slime holds.
void 战斗::初始化上阵史莱姆(int v) {
    for (条目& e : 上阵史莱姆.at(v)) {
        const 地块指针 t = 取地块(地图, e.史莱姆->x, e.史莱姆->y);
        if (t == nullptr) continue;
        t->停留史莱姆 = e.史莱姆;
        SceneObject& o = 新战斗史莱姆(*e.史莱姆, *t);
        t->史莱姆对象 = o;
        // Until now the entry watched a display on the board that was torn down.
        e.对象 = o;
    }
}

Routine 战斗::初始化地形() {
    SceneObject& board = 对象("战场");
    方法::单例().清理(board, 0);
    for (int x = 0; x < 棋盘边长; ++x) {
        for (int y = 0; y < 棋盘边长; ++y) {
            const 地块指针 t = 地图[x][y];
            std::unique_ptr<SceneObject> copy = 加载资源::单例().加载("UI/战斗/地块");
            copy->setName(fmt::format("{},{}", x, y));
            SceneObject& o = board.adoptChild(std::move(copy));
            t->地块对象 = o;
            t->地块图片组件 = *o.getComponent<Image>();
            t->物体图片组件 = *o.find("物体")->getComponent<Image>();
            t->选中对象 = *o.find("选中");
            t->可交互图标 = *o.find("可交互图标");
            t->可交互图标2 = *o.find("可交互图标2");
            o.rect.localScale = {1, 1};
            o.getComponent<Image>()->sprite = "战斗/" + t->地块名称();
            // The listener shares ownership of the tile, so a click reaches the same tile object
            // that the map holds.
            o.getComponent<Button>()->onClick.addListener([this, t] { 地块点击(t); });
            if (t->物体索引 != 地块::无物体) 设原尺寸图像(*o.find("物体"), fmt::format("战斗/{}", t->物体索引));
        }
        // One value of x is built per frame, so a board of 10 × 10 takes ten frames.
        co_await nextFrame();
    }
}

// The tile and the entry are taken by value: the removal below would otherwise destroy an entry
// passed by reference from the reserve list, and references may not last across a co_await.
Routine 战斗::生成战斗史莱姆(int v, 地块指针 dk, 条目 t) {
    const std::shared_ptr<史莱姆> s = t.史莱姆;
    s->x = dk->x;
    s->y = dk->y;
    dk->停留史莱姆 = s;
    SceneObject& o = 新战斗史莱姆(*s, *dk);
    dk->史莱姆对象 = o;
    // No co_await stands between adding and removing, so other routines never find the slime in
    // both lists or in neither.
    上阵史莱姆.at(v).push_back({s, o});
    删除条目(双方队伍.at(v), t);
    if (SceneObject* e = t.对象.get()) e->setActive(false);
    if (dk->有孢子()) startRoutine(判断地块是否存在孢子(dk));
    co_await nextFrame();
}

SceneObject& 战斗::新战斗史莱姆(const 史莱姆& s, 地块& dk) {
    SceneObject* tile = dk.地块对象.get();
    if (tile == nullptr) throw std::logic_error(fmt::format("地块 {},{} 还没有建好", dk.x, dk.y));
    SceneObject& o = tile->adoptChild(加载资源::单例().加载("UI/战斗/战斗史莱姆"));
    o.rect.localScale = {1, 1};
    dk.更新史莱姆属性(s, o);
    return o;
}

// ---- flow ----

void 战斗::地块点击(const 地块指针& t) {
    if (结束) return;
    // In state 2 a click attacks, in 3 it picks one of the player's own slimes to move, in 31 it
    // names the destination and in 4 it chooses where to place the slime picked from the list.
    // State 0 ignores it.
    switch (操作回合状态) {
        case 2: wjhh->攻击史莱姆地块(t); break;
        case 3:
            if (t->停留史莱姆 != nullptr && t->停留史莱姆->史莱姆阵营 == 我方) wjhh->计算当前史莱姆移动位置(t->x, t->y);
            break;
        case 4:
            if (t->停留史莱姆 == nullptr && wjhh->落子史莱姆.史莱姆 != nullptr && 可进入(*t, *wjhh->落子史莱姆.史莱姆))
                wjhh->更新选中地块(t->x, t->y);
            break;
        case 31: wjhh->判断点击的地块是否可移动(t->x, t->y); break;
        default: break;
    }
}

void 战斗::阵容点击(int v, const 条目& r) {
    if (!结束 && v == 我方 && 操作回合状态 == 4) wjhh->更新选中落子史莱姆(r);
}

void 战斗::点击(const std::string& 名称) {
    if (结束) return;
    if (名称 == "3") {
        // Only while the player chooses: the video's reward then finds the turn it interrupted.
        if (操作回合状态 != 0 && !回合进行中() && 资源::单例().gg != nullptr) 资源::单例().gg->播放广告(激励广告::战斗奖励);
    } else if (名称 == "4") {
        // Two snapshots are needed because 悔棋 restores the last but one.
        if (悔棋次数 <= 0 || 悔棋存档.size() < 2 || 回合进行中()) return;
        --悔棋次数;
        // Nothing can be chosen while the board is rebuilt: the turn opens again after it.
        操作回合状态 = 0;
        对象("玩家操作按钮").setActive(false);
        if (auto* confirm = 获取UI<Button>("5")) confirm->interactable = false;
        刷新按钮();
        // Routines of this panel may still hold tiles that are about to be replaced. The stop has
        // to come before the start, or it would end the undo too.
        stopAllRoutines();
        startRoutine(悔棋());
    }
}

// State 0 counts as busy, which keeps undo and video closed from the first frame until a turn
// opens. The controllers are null before 初始化.
bool 战斗::回合进行中() const {
    return 悔棋中 || 操作回合状态 == 0 || (wjhh != nullptr && wjhh->hasRunningRoutines()) ||
           (drhh != nullptr && drhh->hasRunningRoutines());
}

// Tiles are copied, slimes are shared. Later changes to the board leave the snapshot alone, but
// health and mana are not recorded, so an undo does not bring them back.
void 战斗::初始化状态() {
    快照 s;
    for (int x = 0; x < 棋盘边长; ++x)
        for (int y = 0; y < 棋盘边长; ++y) s.地图[x][y] = std::make_shared<地块>(*地图[x][y]);
    s.双方队伍 = 双方队伍;
    s.上阵史莱姆 = 上阵史莱姆;
    悔棋存档.push_back(std::move(s));
    刷新按钮();
}

// The undo and the video wait for the player's choice, as their taps do:
// greyed while a turn runs.
void 战斗::刷新按钮() {
    const bool choosing = !回合进行中();
    if (auto* undo = 获取UI<Button>("4")) undo->interactable = choosing && 悔棋存档.size() > 1 && 悔棋次数 > 0;
    if (auto* video = 获取UI<Button>("3")) video->interactable = choosing;
    if (获取对象.contains("悔棋文本")) 设文本(对象("悔棋文本"), "", fmt::format("悔棋：{}次", 悔棋次数));
}

Routine 战斗::悔棋() {
    悔棋中 = true;
    // Moved out before the erase, which shifts the newest snapshot into this place.
    快照 s = std::move(悔棋存档[悔棋存档.size() - 2]);
    悔棋存档.erase(悔棋存档.end() - 2);
    // A slime that died since the snapshot stays out of the battle: it has no
    // tile to stand on and no health to fight with.
    for (auto* side : {&s.双方队伍, &s.上阵史莱姆})
        for (auto& [key, list] : *side) std::erase_if(list, [](const 条目& e) { return e.史莱姆->血量() <= 0; });
    地图 = std::move(s.地图);
    // The flat list must name the same tile objects as the new map, so it is rebuilt with it.
    地块列表.clear();
    for (const auto& row : 地图) 地块列表.insert(地块列表.end(), row.begin(), row.end());
    双方队伍 = std::move(s.双方队伍);
    上阵史莱姆 = std::move(s.上阵史莱姆);
    刷新按钮();
    co_await nextFrame();
    初始化史莱姆阵容(敌方);
    初始化史莱姆阵容(我方);
    // The board comes before the slimes on it, since 新战斗史莱姆 throws for a tile without a scene
    // object.
    co_await waitFor(startRoutine(初始化地形()));
    初始化上阵史莱姆(敌方);
    初始化上阵史莱姆(我方);
    co_await nextFrame();
    悔棋中 = false;
    // Leaving out the dead may have emptied a side, so the result is tested before a turn is
    // opened again.
    计算游戏结果();
    if (!结束) wjhh->回合开始(1);
}

// A side is beaten when it has nobody in reserve and nobody on the board. The enemy is tested
// first, so two empty sides count as a win.
void 战斗::计算游戏结果() {
    if (双方队伍.at(敌方).empty() && 上阵史莱姆.at(敌方).empty()) {
        Log::write("玩家获胜");
        游戏结束(0);
    }
    if (双方队伍.at(我方).empty() && 上阵史莱姆.at(我方).empty()) {
        Log::write("玩家失败");
        游戏结束(1);
    }
}

void 战斗::游戏结束(int v) {
    // One end per battle: with both sides empty at once the first outcome stands.
    if (结束) return;
    结束 = true;
    // The controllers run routines of their own, which have to be ended separately from this
    // panel's.
    wjhh->关闭携程();
    drhh->关闭携程();
    // 0 is a win and pays essence, 1 is a defeat, and 2 means the enemy ran away, leaving one
    // random slime of theirs but no essence.
    if (v == 2) {
        if (!敌人队伍.empty()) {
            const int i = 方法::单例().随机数(0, static_cast<int>(敌人队伍.size()) - 1);
            敌人加入(*wj, 敌人队伍[static_cast<std::size_t>(i)]);
        }
        显示提示("敌人跑了，有一只史莱姆加入了你的队伍");
    } else if (v == 1) {
        音效::播放一次(音频名::失败);
        显示提示("战斗失败");
    } else {
        const int sum = 胜利精华(敌人队伍);
        wj->精华 += sum;
        事件::单例().触发事件("属性");
        音效::播放一次(音频名::胜利);
        显示提示("战斗胜利");
        显示提示(fmt::format("获得史莱姆精华*{}", sum));
    }
    清理队伍(*wj);
    // Saved after the reward and the clean-up of the team, so the file holds the outcome of the
    // battle.
    存档::尝试存储();
    音效::换背景音乐(音频名::家园音乐);
    UI::单例().隐藏面板(路径);
}

void 战斗::ggb() { 游戏结束(2); }

}  // namespace gelhold
