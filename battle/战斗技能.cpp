// The seven element skills as the battle panel plays them. Each reads its
// amounts from the caster when it starts and applies them through
// 史莱姆提示; whoever starts one decides whether to wait for it.
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "battle/战斗.h"
#include "battle/战斗规则.h"
#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/core/Time.h"
#include "framework/panels/加载资源.h"
#include "framework/ui/Image.h"
#include "model/史莱姆.h"

namespace gelhold {

namespace {

Routine 什么也不做() { co_return; }

void 换帧(const Weak<SceneObject>& effect, const std::string& sprite) {
    if (SceneObject* o = effect.get())
        if (auto* image = o->getComponent<Image>()) {
            image->sprite = sprite;
            image->setNativeSize();
        }
}

void 移除(const Weak<SceneObject>& effect) {
    if (SceneObject* o = effect.get()) o->destroy();
}

int& 修正(史莱姆& s, const char* key) {
    if (!s.临时状态) s.临时状态.emplace();
    return (*s.临时状态)[key];
}

// Where the board's tile (0, 0) has its centre inside the effect layer, which
// covers the board exactly.
Vec2 首格中心() { return {-(棋盘边长 - 1) * 地块间距 / 2, -(棋盘边长 - 1) * 地块间距 / 2}; }

}  // namespace

SceneObject& 战斗::新效果(const std::string& 模板, SceneObject& parent) {
    SceneObject& o = parent.adoptChild(加载资源::单例().加载(模板));
    o.rect.anchoredPosition = {0, 0};
    o.rect.localScale = {1, 1};
    return o;
}

SceneObject& 战斗::特效层() {
    if (SceneObject* layer = 特效层对象.get()) return *layer;
    // Above the board and everything on it, so that a flight is never hidden by the tiles it crosses.
    SceneObject& board = 对象("战场");
    SceneObject& layer = board.parent()->addChild("特效层");
    layer.rect = board.rect;
    特效层对象 = layer;
    return layer;
}

// The green bloom that life and healing show under the caster, then what the skill does.
Routine 战斗::生命绽放(地块指针 dk, bool 先等一帧, std::function<void()> 然后) {
    if (先等一帧) co_await nextFrame();
    Weak<SceneObject> e;
    if (SceneObject* display = dk->史莱姆对象.get()) e = 新效果("UI/战斗/生命技能", *display);
    换帧(e, "技能/0/0");
    co_await nextFrame();
    for (int i = 0; i < 10; ++i) {
        换帧(e, fmt::format("技能/0/{}", i));
        co_await waitSeconds(0.05f);
    }
    co_await nextFrame();
    移除(e);
    然后();
}

Routine 战斗::生命技能(地块指针 dk) {
    const std::shared_ptr<史莱姆> c = dk->停留史莱姆;
    const int heal = 技能数值(*c, c->天赋技能->恢复倍率);
    const int cost = 技能消耗(*c);
    音效::播放一次(音频名::生命技能);
    return 生命绽放(dk, false, [this, dk, heal, cost] {
        史莱姆提示(dk, heal, 回血, nullptr, 1);
        史莱姆提示(dk, cost, 扣蓝, nullptr, 1);
    });
}

Routine 战斗::寒冰技能(地块指针 dk, 地块指针 dk2) {
    const std::shared_ptr<史莱姆> c = dk->停留史莱姆;
    const int cost = 技能消耗(*c);
    const int reduction = 技能数值(*c, c->天赋技能->降攻倍率);
    co_await nextFrame();
    音效::播放一次(音频名::寒冰技能);
    if (dk2->物体索引 == 地块::水池) {
        if (Image* pool = dk2->物体图片组件.get()) pool->sprite = "技能/1/冰冻";
    } else if (SceneObject* display = dk2->史莱姆对象.get(); display != nullptr && dk2->停留史莱姆 != nullptr) {
        // Stays on the slime as the sign of the chill.
        新效果("UI/战斗/寒冰技能", *display);
    }
    co_await nextFrame();
    史莱姆提示(dk, cost, 扣蓝, nullptr, 1);
    if (dk2->停留史莱姆 != nullptr) 修正(*dk2->停留史莱姆, "攻击") -= reduction;
}

Routine 战斗::火焰技能(地块指针 dk, 地块指针 dk2) {
    const std::shared_ptr<史莱姆> c = dk->停留史莱姆;
    const int cost = 技能消耗(*c);
    const int damage = 技能数值(*c, c->天赋技能->伤害倍率);
    const int a = c->史莱姆阵营;
    co_await nextFrame();
    // The fireball leaves the caster; its place is kept relative to the target's centre.
    Vec2 p = 地块中心(dk->x, dk->y) - 地块中心(dk2->x, dk2->y);
    const Vec2 origin = 首格中心() + 地块中心(dk2->x, dk2->y);
    SceneObject& ball = 新效果("UI/战斗/火焰技能", 特效层());
    ball.rect.anchoredPosition = origin + p;
    const Weak<SceneObject> f = ball;
    音效::播放一次(音频名::火焰技能);
    co_await nextFrame();
    史莱姆提示(dk, cost, 扣蓝, nullptr, 1);
    int n = 0;
    while (f.get() != nullptr) {
        换帧(f, fmt::format("技能/2/火球{}", n));
        n = 1 - n;
        if (p.x * p.x + p.y * p.y < 1e-10f) {
            if (dk2->停留史莱姆 != nullptr) 史莱姆提示(dk2, damage, 扣血, dk, 1);
            移除(f);
            co_return;
        }
        p = 火球飞行(p, Time::deltaTime());
        ball.rect.anchoredPosition = origin + p;
        const auto h = static_cast<int>(std::floor(p.y / 地块间距));
        const auto g = static_cast<int>(std::floor(p.x / 地块间距));
        const auto [row, column] = 火球所在格(p, dk2->x, dk2->y);
        const 地块指针 t = 取地块(地图, row, column);
        if (t != nullptr && t->物体索引 == 地块::石头) {
            移除(f);
            co_return;
        }
        if (t != nullptr && t->物体索引 == 地块::树) {
            t->物体索引 = 地块::无物体;
            if (Image* tree = t->物体图片组件.get()) tree->object().setActive(false);
            移除(f);
            co_return;
        }
        if (t != nullptr && (h != 0 || g != 0) && t->停留史莱姆 != nullptr && t->停留史莱姆->史莱姆阵营 != a) {
            史莱姆提示(t, damage, 扣血, dk, 1);
            移除(f);
            co_return;
        }
        co_await nextFrame();
    }
}

Routine 战斗::雷电技能(地块指针 dk, 地块指针 dk2) {
    const std::shared_ptr<史莱姆> c = dk->停留史莱姆;
    const int damage = 技能数值(*c, c->天赋技能->伤害倍率);
    史莱姆提示(dk, 技能消耗(*c), 扣蓝, nullptr, 1);
    co_await nextFrame();
    Weak<SceneObject> e;
    if (SceneObject* display = dk2->史莱姆对象.get(); display != nullptr && dk2->停留史莱姆 != nullptr)
        e = 新效果("UI/战斗/闪电技能", *display);
    音效::播放一次(音频名::雷电技能);
    co_await nextFrame();
    for (int i = 0; i < 3; ++i) 换帧(e, fmt::format("技能/3/闪电{}", i));
    co_await nextFrame();
    移除(e);
    // Not a normal attack: a purple attacker does not strike back in turn.
    史莱姆提示(dk2, damage, 扣血, dk, 1);
}

Routine 战斗::光明技能(地块指针 dk) {
    const std::shared_ptr<史莱姆> c = dk->停留史莱姆;
    const int bonus = 技能数值(*c, c->天赋技能->增防倍率);
    const int cost = 技能消耗(*c);
    co_await nextFrame();
    if (SceneObject* display = dk->史莱姆对象.get())
        if (SceneObject* shield = display->find("光明技能")) shield->setActive(true);
    音效::播放一次(音频名::光明技能);
    co_await nextFrame();
    修正(*c, "防御") += bonus;
    史莱姆提示(dk, cost, 扣蓝, nullptr, 1);
}

Routine 战斗::黑暗技能(地块指针 dk, 地块指针 dk2) {
    史莱姆提示(dk, 技能消耗(*dk->停留史莱姆), 扣蓝, nullptr, 1);
    co_await nextFrame();
    Weak<SceneObject> e1;
    if (SceneObject* tile = dk->地块对象.get()) e1 = 新效果("UI/战斗/黑暗技能", *tile);
    音效::播放一次(音频名::黑暗技能);
    co_await nextFrame();
    for (int i = 0; i < 4; ++i) {
        换帧(e1, fmt::format("技能/4/{}", i));
        if (i == 2)
            if (SceneObject* display = dk->史莱姆对象.get()) display->setActive(false);
        co_await waitSeconds(0.05f);
    }
    移除(e1);
    co_await nextFrame();
    Weak<SceneObject> e2;
    if (SceneObject* tile = dk2->地块对象.get()) e2 = 新效果("UI/战斗/黑暗技能", *tile);
    for (int i = 0; i < 7; ++i) {
        换帧(e2, fmt::format("技能/4/{}", i));
        if (i == 2 && dk->停留史莱姆 != nullptr) {
            dk->停留史莱姆->x = dk2->x;
            dk->停留史莱姆->y = dk2->y;
            dk2->史莱姆移动(*dk);
        }
        co_await waitSeconds(0.05f);
    }
    移除(e2);
}

Routine 战斗::治愈技能(地块指针 dk) {
    const std::shared_ptr<史莱姆> c = dk->停留史莱姆;
    const 条目* target = c != nullptr ? 治愈目标(*c, 上阵史莱姆.at(c->史莱姆阵营)) : nullptr;
    // Without the mana or the health to pay, or nobody hurt, nothing shows.
    if (target == nullptr) return 什么也不做();
    const int cost = 技能消耗(*c);
    const int selfDamage = 治愈自伤(*c);
    // The element power itself: the table's healing factor only words the skill's description.
    const int heal = c->元素力;
    const 地块指针 targetTile = 取地块(地图, target->史莱姆->x, target->史莱姆->y);
    音效::播放一次(音频名::治愈技能);
    return 生命绽放(dk, true, [this, dk, targetTile, cost, selfDamage, heal] {
        史莱姆提示(dk, cost, 扣蓝, nullptr, 1);
        史莱姆提示(dk, selfDamage, 扣血, nullptr, 1);
        史莱姆提示(targetTile, heal, 回血, nullptr, 1);
    });
}

}  // namespace gelhold
