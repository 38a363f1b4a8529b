// The damage routine of the battle panel and what hangs on it: the red
// flash, the floating numbers, the normal attack and eating a spore.
#include <algorithm>

#include <fmt/format.h>

#include "battle/战斗.h"
#include "battle/战斗规则.h"
#include "battle/玩家回合.h"
#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/panels/加载资源.h"
#include "framework/services/提示接收者.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/utilities/方法.h"
#include "model/史莱姆.h"

namespace gelhold {

namespace {

// The amount comes in as a positive number and kind alone decides whether it is added or taken
// away. An unknown kind throws before the slime has changed.
void 应用变化(史莱姆& s, int amount, int kind) {
    switch (kind) {
        case 战斗::回血: s.血量(s.血量() + amount); break;
        case 战斗::扣血: s.血量(s.血量() - amount); break;
        case 战斗::回蓝: s.蓝量(s.蓝量() + amount); break;
        case 战斗::扣蓝: s.蓝量(s.蓝量() - amount); break;
        default: throw std::invalid_argument(fmt::format("没有第 {} 种血量或蓝量变化", kind));
    }
}

// The display is looked up on each call, so a slime that has left the tile between two colourings
// is simply skipped.
void 着色(const 地块& dk, Color c) {
    if (SceneObject* o = dk.史莱姆对象.get())
        if (auto* image = o->getComponent<Image>()) image->color = c;
}

}  // namespace

// Each change of health or mana in battle passes through here: v is the amount, v1 its kind, dk2
// the tile it came from, and v2 is 0 for a normal attack and 1 for a skill or a spore. A slime
// that survives is redrawn and gets its number; one that does not is taken off the board and shows
// neither.
void 战斗::史莱姆提示(const 地块指针& dk, int v, int v1, const 地块指针& dk2, int v2) {
    // Nothing changes once the battle is over: the result has been saved.
    if (结束 || dk == nullptr) return;
    // This copy keeps the slime alive while the tile and the side's list let go of it below.
    const std::shared_ptr<史莱姆> s = dk->停留史莱姆;
    if (s == nullptr) return;
    应用变化(*s, v, v1);
    if (s->血量() <= 0) {
        SceneObject* display = dk->史莱姆对象.get();
        // A coordinate of -1 marks a slime off the board; 最近的敌人 skips such entries.
        s->x = s->y = -1;
        dk->停留史莱姆.reset();
        dk->史莱姆对象 = {};
        if (display != nullptr) display->setActive(false);
        auto& side = 上阵史莱姆.at(s->史莱姆阵营);
        std::erase_if(side, [&](const 条目& e) { return e.史莱姆 == s; });
        计算游戏结果();
        // A player choosing which slime to move, who has just lost the last one on the
        // board (to an enemy attack that outlived the hand-over), chooses again.
        const bool choosingAMover = 操作回合状态 == 3 || 操作回合状态 == 31;
        // 结束 was false on entry but is read again, since 计算游戏结果 has run in between.
        if (!结束 && s->史莱姆阵营 == 我方 && choosingAMover && side.empty()) wjhh->回合开始(1);
        return;
    }
    if (SceneObject* display = dk->史莱姆对象.get()) 地块::刷新史莱姆显示(*s, *display);
    if (v1 == 扣血) {
        startRoutine(史莱姆标红(dk));
        // A purple slime strikes back only if it outlived a normal attack and still has the mana.
        // 雷电技能 passes 1 as v2, which keeps two purple slimes from answering each other without
        // end.
        if (s->颜色 == "紫色" && v2 == 0 && s->蓝够() && dk2 != nullptr) startRoutine(雷电技能(dk, dk2));
    }
    startRoutine(史莱姆提示字体(dk, v, v1));
}

Routine 战斗::史莱姆标红(地块指针 dk) {
    着色(*dk, {1, 0, 0, 1});
    co_await waitSeconds(0.1f);
    着色(*dk, {1, 1, 1, 1});
}

Routine 战斗::史莱姆提示字体(地块指针 dk, int v, int v1) {
    SceneObject* display = dk->史莱姆对象.get();
    if (display == nullptr) co_return;
    SceneObject& o = display->adoptChild(加载资源::单例().加载("UI/战斗/史莱姆提示"));
    // k already counts the number just added: with k = 1 it sits at height 0, with k = 2 at -36,
    // so numbers shown together are stacked downwards.
    const auto k = static_cast<float>(display->children().size());
    o.rect.anchoredPosition = {0, 36 - 36 * k};
    const auto i = static_cast<std::size_t>(v1);
    auto* text = o.getComponent<Text>();
    if (text != nullptr) {
        text->text = fmt::format("<color=#{0}>{1}{2}</color>", 字体颜色.at(i), 符号.at(i), v);
        text->outlineColor = 方法::单例().颜色转换(描边颜色.at(i));
        text->fontSize = 80;
    }
    // The number can be destroyed along with the slime's display during a wait, so this handle is
    // tested before o or text is touched again.
    const Weak<SceneObject> number = o;
    co_await nextFrame();
    // The number climbs 2 units a step, 200 in all. The font shrinks in steps 0 to 43, which is 44
    // times, from 80 down to 36.
    for (int step = 0; step < 100; ++step) {
        if (number.get() == nullptr) co_return;
        if (step <= 43 && text != nullptr) --text->fontSize;
        o.rect.anchoredPosition.y += 2;
        co_await waitSeconds(0.01f);
    }
    co_await nextFrame();
    if (number.get() != nullptr) o.destroy();
}

Routine 战斗::普攻(地块指针 dk, 地块指针 dk2) {
    // Ten steps cover a third of the way to the target.
    const Vec2 way = 地块中心(dk2->x, dk2->y) - 地块中心(dk->x, dk->y);
    const Vec2 d{way.x / 3 / 10, way.y / 3 / 10};
    // Taken once, so the way back moves the same display that made the approach, whatever the tile
    // holds by then.
    const Weak<SceneObject> r = dk->史莱姆对象;
    for (int i = 0; i < 10; ++i) {
        // A display that has gone only skips the motion; the waits still run, so the hit keeps its
        // timing.
        if (SceneObject* o = r.get()) o->rect.anchoredPosition = o->rect.anchoredPosition + d;
        co_await waitSeconds(0.01f);
    }
    co_await nextFrame();
    音效::播放一次(音频名::攻击);
    // Read at the hit: modifiers changed during the approach count.
    if (dk2->停留史莱姆 != nullptr && dk->停留史莱姆 != nullptr)
        史莱姆提示(dk2, 普攻伤害(*dk->停留史莱姆, *dk2->停留史莱姆), 扣血, dk, 0);
    co_await nextFrame();
    for (int i = 0; i < 10; ++i) {
        SceneObject* o = r.get();
        if (o == nullptr) break;
        o->rect.anchoredPosition = o->rect.anchoredPosition - d;
        co_await waitSeconds(0.01f);
    }
}

Routine 战斗::判断地块是否存在孢子(地块指针 dk) {
    const std::shared_ptr<史莱姆> s = dk->停留史莱姆;
    if (s == nullptr || !dk->有孢子()) co_return;
    if (Image* spore = dk->物体图片组件.get()) spore->object().setActive(false);
    const bool match = dk->孢子颜色() == s->颜色;
    const int exp = match ? 99 : 1;
    // The amounts are read before the experience is added, so nothing that gain does to the maxima
    // can alter them.
    const int hp = match ? s->血量上限 : 100;
    const int mp = match ? s->蓝量上限 : 100;
    s->经验(s->经验() + exp);
    if (s->史莱姆阵营 == 我方) {
        显示提示(s->颜色 + "史莱姆吞噬" + dk->物体名称());
        显示提示(fmt::format("经验 +{}", exp));
        显示提示(fmt::format("血量 +{}", hp));
        显示提示(fmt::format("蓝量 +{}", mp));
    }
    if (SceneObject* o = dk->史莱姆对象.get()) 地块::刷新史莱姆显示(*s, *o);
    史莱姆提示(dk, hp, 回血, nullptr, 1);
    史莱姆提示(dk, mp, 回蓝, nullptr, 1);
    // There has been no wait up to here, so the spore is tested, eaten and taken off the tile in
    // one go.
    dk->物体索引 = 地块::无物体;
    co_await nextFrame();
}

}  // namespace gelhold
