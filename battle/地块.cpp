/*
 * Shows a slime on its tile and carries it from one tile to another. Displays are attached under
 * the tile's scene object and centred there, and the bars and level are read afresh from the slime
 * at each refresh. A child missing from the display throws, while a missing picture or text
 * component is passed over.
 */
#include "battle/地块.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "model/史莱姆.h"

namespace gelhold {

namespace {

SceneObject& child(SceneObject& o, const char* path) {
    SceneObject* c = o.find(path);
    if (c == nullptr) throw std::out_of_range(fmt::format("战斗史莱姆“{}”下没有“{}”", o.name(), path));
    return *c;
}

void 设填充(SceneObject& o, const char* path, int value, int maximum) {
    // 30 of 40 fills 0.75 of the bar; a maximum of 0 gives an empty bar instead of a division by
    // zero.
    if (auto* image = child(o, path).getComponent<Image>())
        image->fillAmount = maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

void 设精灵(SceneObject& o, const std::string& sprite) {
    if (auto* image = o.getComponent<Image>()) {
        image->sprite = sprite;
        image->setNativeSize();
    }
}

}  // namespace

void 地块::刷新史莱姆显示(const 史莱姆& s, SceneObject& o) {
    设填充(o, "属性/血量上限/血量", s.血量(), s.血量上限);
    设填充(o, "属性/蓝量上限/蓝量", s.蓝量(), s.蓝量上限);
    if (auto* level = child(o, "属性/等级图标/等级").getComponent<Text>()) level->text = fmt::format("{}", s.等级);
}

void 地块::更新史莱姆属性(const 史莱姆& s, SceneObject& o) const {
    if (SceneObject* tile = 地块对象.get()) o.setParent(*tile);
    o.rect.anchoredPosition = {0, 0};
    设精灵(o, "史莱姆/" + s.颜色);
    刷新史莱姆显示(s, o);
    设精灵(child(o, "属性/等级图标"), s.史莱姆阵营 == 1 ? "战斗/等级圈圈" : "战斗/敌人等级圈圈");
}

void 地块::史莱姆移动(地块& dk) {
    // Both handles are taken out of dk, so the slime never stands on two tiles at once.
    停留史莱姆 = std::move(dk.停留史莱姆);
    史莱姆对象 = std::exchange(dk.史莱姆对象, {});
    if (SceneObject* o = 史莱姆对象.get()) {
        if (SceneObject* tile = 地块对象.get()) o->setParent(*tile);
        o->rect.anchoredPosition = {0, 0};
        o->setActive(true);
    }
}

}  // namespace gelhold
