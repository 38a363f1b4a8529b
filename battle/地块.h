#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/core/Weak.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

class Image;
class 史莱姆;

// One square of the 10 × 10 battle board: its base look, an optional object
// (a tree, a stone, a water pool or one of seven coloured spores) and the
// slime standing on it. The scene objects are the ones the board routine
// builds on the panel; they are watched, not owned, so a tile copied into an
// undo snapshot or outliving its board can tell that they are gone.
class 地块 {
public:
    static constexpr std::array<const char*, 3> 地块名称数组{"默认", "移动", "攻击"};
    static constexpr std::array<const char*, 10> 地块物体名称{"树",       "石头",     "水池",     "绿色孢子", "红色孢子",
                                                            "蓝色孢子", "紫色孢子", "金色孢子", "黑色孢子", "白色孢子"};
    static constexpr std::array<const char*, 10> 物体索引对应孢子颜色{"", "", "", "绿色", "红色", "蓝色", "紫色", "金色", "黑色", "白色"};

    // The object kinds that matter to the rules.
    static constexpr int 无物体 = -1;
    static constexpr int 树 = 0;
    static constexpr int 石头 = 1;
    static constexpr int 水池 = 2;

    地块(int i, int j) : x(i), y(j) {}
    // For an undo snapshot: the coordinates, look and object; no slime, no scene objects.
    explicit 地块(const 地块& d) : x(d.x), y(d.y), 地块索引(d.地块索引), 物体索引(d.物体索引) {}
    地块& operator=(const 地块&) = delete;

    int x = 0;
    int y = 0;
    int 地块索引 = 0;
    int 物体索引 = 无物体;
    std::shared_ptr<史莱姆> 停留史莱姆;
    Weak<SceneObject> 史莱姆对象;
    Weak<SceneObject> 地块对象;
    Weak<Image> 地块图片组件;
    Weak<Image> 物体图片组件;
    Weak<SceneObject> 选中对象;
    Weak<SceneObject> 可交互图标;
    Weak<SceneObject> 可交互图标2;

    std::string 地块名称() const { return 地块名称数组.at(static_cast<std::size_t>(地块索引)); }
    // Only for a spore (物体索引 above 2).
    std::string 物体名称() const { return 地块物体名称.at(static_cast<std::size_t>(物体索引)); }
    std::string 孢子颜色() const { return 物体索引对应孢子颜色.at(static_cast<std::size_t>(物体索引)); }
    bool 有孢子() const { return 物体索引 > 水池; }

    // Attaches the battle-slime display o to this tile and shows s on it:
    // picture, health and mana bars, level and the ring of its side.
    void 更新史莱姆属性(const 史莱姆& s, SceneObject& o) const;
    // Refreshes the bars and the level of a display already set up.
    static void 刷新史莱姆显示(const 史莱姆& s, SceneObject& o);
    // Takes the slime and its display over from dk; the caller sets the slime's x and y.
    void 史莱姆移动(地块& dk);
};

}  // namespace gelhold
