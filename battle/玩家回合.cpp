/*
 * Carries the player's turn from opening to hand-over as a chain of coroutines steered by 操作回合状态,
 * which lives in the battle component. 回合开始 clears leftovers and opens the turn at state 1;
 * choices then lead to 2 for attacking, 3 and 31 for moving, or 4 for placing. A confirmed choice
 * passes through 开始行动, which sets 0, and starts one action routine. Each action routine ends by
 * starting 回合结束, which casts the closing skills and calls the enemy controller.
 */
#include "battle/玩家回合.h"

#include "battle/战斗.h"
#include "battle/敌人回合.h"
#include "framework/panels/界面工具.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/utilities/方法.h"
#include "model/史莱姆.h"

namespace gelhold {

namespace {

void 显示(const Weak<SceneObject>& o, bool shown) {
    if (SceneObject* x = o.get()) x->setActive(shown);
}

void 设框(const 条目& e, const char* sprite) {
    if (SceneObject* o = e.对象.get())
        if (auto* image = o->getComponent<Image>()) {
            image->sprite = sprite;
            image->setNativeSize();
        }
}

}  // namespace

void 玩家回合::awake() {
    面板基类::awake();
    z = object().getComponent<战斗>();
    drhh = object().getComponent<敌人回合>();
}

void 玩家回合::点击(const std::string& 名称) {
    if (z->已结束()) return;
    // The actions are chosen while the turn waits for one (choosing, or placing).
    const bool choosing = z->操作回合状态 == 1 || z->操作回合状态 == 4;
    if (名称 == "0" && choosing) {
        对象("玩家操作按钮").setActive(false);
        设文本(对象("玩家操作提示"), "", "攻击：选中敌方一只史莱姆进行攻击");
        初始化可攻击地块();
    } else if (名称 == "1" && choosing) {
        z->操作回合状态 = 3;
        对象("玩家操作按钮").setActive(false);
        设文本(对象("玩家操作提示"), "", "移动：选中己方一只史莱姆进行移动");
    } else if (名称 == "2" && choosing) {
        z->操作回合状态 = 4;
        对象("蒙版1").setActive(false);
        选择落子史莱姆();
        // On a full board no tile gets chosen, so the confirm button stays disabled.
        获取UI<Button>("5")->interactable = 落子地块 != nullptr;
    } else if (名称 == "5" && 落子地块 != nullptr && z->操作回合状态 != 0) {
        startRoutine(落子());
    }
}

void 玩家回合::回合开始(int v) {
    if (z->已结束()) return;
    if (v == 0) z->初始化状态();
    // Markers of a choice that was not finished go with it.
    for (const 地块指针& t : 可交互地块列表) 显示(t->可交互图标, false);
    可交互地块列表.clear();
    显示(选中地块图片, false);
    落子地块.reset();
    选中地块图片 = {};
    startRoutine(玩家回合开始());
}

Routine 玩家回合::玩家回合开始() {
    co_await nextFrame();
    z->操作回合状态 = 1;
    计算可攻击地块();
    对象("蒙版0").setActive(false);
    对象("蒙版1").setActive(true);
    设文本(对象("玩家操作提示"), "", "");
    co_await nextFrame();
    // Each action is offered only when it has something to work on; 选择落子史莱姆 relies on this when it
    // takes the front of the reserve.
    获取UI<Button>("0")->interactable = !可攻击地块字典.empty();
    获取UI<Button>("1")->interactable = !z->上阵史莱姆.at(我方).empty();
    获取UI<Button>("2")->interactable = !z->双方队伍.at(我方).empty();
    对象("玩家操作按钮").setActive(true);
}

// The qualifier is needed because the member of the same name hides the free function.
void 玩家回合::计算可攻击地块() { 可攻击地块字典 = gelhold::计算可攻击地块(z->地图, z->上阵史莱姆.at(我方)); }

void 玩家回合::初始化可攻击地块() {
    for (const auto& [target, attackers] : 可攻击地块字典) 显示(target->可交互图标2, true);
    z->操作回合状态 = 2;
}

// Runs before the action's routine starts: state 0 makes 点击 ignore further choices and
// confirmations, so one turn cannot start two actions.
void 玩家回合::开始行动() {
    z->操作回合状态 = 0;
    获取UI<Button>("5")->interactable = false;
    // Nothing more can be chosen this turn; the buttons come back with the next.
    对象("玩家操作按钮").setActive(false);
}

void 玩家回合::攻击史莱姆地块(const 地块指针& dk) {
    if (!可攻击地块字典.contains(dk)) return;
    开始行动();
    startRoutine(攻击史莱姆地块携程(dk));
}

Routine 玩家回合::攻击史莱姆地块携程(地块指针 dk) {
    for (const auto& [target, attackers] : 可攻击地块字典) 显示(target->可交互图标2, false);
    co_await nextFrame();
    // A copy, because the loop below suspends while skills play.
    const std::vector<地块指针> attackers = *可攻击地块字典.find(dk);
    for (const 地块指针& a : attackers) {
        if (a->停留史莱姆 == nullptr) continue;
        switch (选择攻击方式(*a->停留史莱姆)) {
            // Plain attacks start without being waited for and may overlap, while a skill finishes
            // before the same slime's attack or the next attacker.
            case 攻击方式::普攻: startRoutine(z->普攻(a, dk)); break;
            case 攻击方式::火焰: co_await waitFor(startRoutine(z->火焰技能(a, dk))); break;
            case 攻击方式::寒冰后普攻:
                co_await waitFor(startRoutine(z->寒冰技能(a, dk)));
                startRoutine(z->普攻(a, dk));
                break;
            case 攻击方式::生命后普攻:
                co_await waitFor(startRoutine(z->生命技能(a)));
                startRoutine(z->普攻(a, dk));
                break;
            case 攻击方式::无: break;
        }
    }
    startRoutine(回合结束());
}

// The tile must be on the board and hold a slime, as both are dereferenced unchecked.
void 玩家回合::计算当前史莱姆移动位置(int x, int y) {
    可交互地块列表.clear();
    移动前史莱姆所在地块 = 取地块(z->地图, x, y);
    const std::shared_ptr<史莱姆> s = 移动前史莱姆所在地块->停留史莱姆;
    可交互地块列表 = 移动目的地(z->地图, x, y, *s);
    for (const 地块指针& t : 可交互地块列表) 显示(t->可交互图标, true);
    z->操作回合状态 = 31;
}

void 玩家回合::判断点击的地块是否可移动(int x, int y) {
    const 地块指针 t = 取地块(z->地图, x, y);
    if (std::find(可交互地块列表.begin(), 可交互地块列表.end(), t) != 可交互地块列表.end()) {
        开始行动();
        startRoutine(移动(移动前史莱姆所在地块, t));
    } else {
        // A click outside the destinations drops the choice and returns to picking a slime.
        z->操作回合状态 = 3;
    }
    for (const 地块指针& d : 可交互地块列表) 显示(d->可交互图标, false);
    可交互地块列表.clear();
}

Routine 玩家回合::移动(地块指针 dk, 地块指针 dk2) {
    const std::shared_ptr<史莱姆> s = dk->停留史莱姆;
    if (s != nullptr && 是传送(*s, dk->x, dk->y, *dk2)) {
        co_await waitFor(startRoutine(z->黑暗技能(dk, dk2)));
    } else if (s != nullptr) {
        // The slime's own coordinates must follow it to the new tile, since 回合结束 finds its tile
        // through them.
        s->x = dk2->x;
        s->y = dk2->y;
        dk2->史莱姆移动(*dk);
    }
    if (dk2->有孢子()) startRoutine(z->判断地块是否存在孢子(dk2));
    startRoutine(回合结束());
}

void 玩家回合::选择落子史莱姆() {
    更新选中落子史莱姆(z->双方队伍.at(我方).front());
    选择落子地块();
}

void 玩家回合::更新选中落子史莱姆(const 条目& r) {
    // The old frame is reset first, so choosing the same entry again still leaves it marked.
    设框(落子史莱姆, "战斗/史莱姆框框");
    落子史莱姆 = r;
    设框(r, "战斗/选中史莱姆框框");
}

void 玩家回合::选择落子地块() {
    const std::vector<地块指针> free = 可落子地块(z->地图, *落子史莱姆.史莱姆);
    // A board without room leaves nothing to confirm.
    if (free.empty()) return;
    // The upper bound is the last index: three free tiles give the bounds 0 and 2.
    const 地块指针& t = free[static_cast<std::size_t>(方法::单例().随机数(0, static_cast<int>(free.size()) - 1))];
    lx = t->x;
    ly = t->y;
    更新选中地块(lx, ly);
}

void 玩家回合::更新选中地块(int x, int y) {
    落子地块 = 取地块(z->地图, x, y);
    显示(选中地块图片, false);
    选中地块图片 = 落子地块->选中对象;
    显示(选中地块图片, true);
}

Routine 玩家回合::落子() {
    const 地块指针 t = 落子地块;
    开始行动();
    显示(选中地块图片, false);
    设框(落子史莱姆, "战斗/史莱姆框框");
    co_await nextFrame();
    startRoutine(z->生成战斗史莱姆(我方, t, 落子史莱姆));
    startRoutine(回合结束());
}

Routine 玩家回合::回合结束() {
    // Iterates over a copy, since the awaited skills span frames in which the board's list may
    // change.
    const std::vector<条目> slimes = z->上阵史莱姆.at(我方);
    for (const 条目& e : slimes) {
        const 地块指针 t = 取地块(z->地图, e.史莱姆->x, e.史莱姆->y);
        // Passes over a slime that its tile no longer holds.
        if (t == nullptr || t->停留史莱姆 != e.史莱姆) continue;
        if (e.史莱姆->颜色 == "白色")
            co_await waitFor(startRoutine(z->治愈技能(t)));
        else if (e.史莱姆->颜色 == "金色" && e.史莱姆->蓝够())
            co_await waitFor(startRoutine(z->光明技能(t)));
    }
    co_await waitSeconds(0.1f);
    drhh->回合开始();
}

}  // namespace gelhold
