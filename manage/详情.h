#pragma once

#include <memory>

#include "framework/core/Weak.h"
#include "framework/panels/面板基类.h"
#include "model/玩家.h"

namespace gelhold {

class 队伍;
class 史莱姆;

// Everything about one slime of the colony: attributes, growths, two radar
// charts, talents and skills, with steps to the neighbouring slimes, the
// three growth screens and decomposition into essence.
class 详情 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/队伍/详情";

    // The list that opened the page; it may be closed under it.
    Weak<队伍> dw;
    std::shared_ptr<史莱姆> s;
    // The slime's position in the colony.
    int 索引 = 0;
    玩家* wj = nullptr;

    // Opens the page on s; without a list, the page keeps the one it had.
    using 面板基类::初始化;
    void 初始化(int 索引, std::shared_ptr<史莱姆> s, 队伍* 列表);
    // A page whose opener went before it arrived has nothing to show.
    void start() override;
    std::string 返回按钮() const override { return "回"; }
    void 点击(const std::string& 名称) override;

    // Fills the whole page; the growth screens call it after changing the slime.
    void 初始化详情页面();
    void 更新基本属性();
    void 更新成长属性();
    void 更新史莱姆图标();
    // The element growths, on the chart "元素天赋图".
    void 更新基础天赋雷达图();
    // The base growths and purity, on the chart "基础天赋图".
    void 更新元素天赋雷达图();
    void 更新元素属性();
    void 更新形态技能();
    void 更新天赋技能();

private:
    void 更新按钮();
    void 显示邻居(int i);
    void 分解();
    // Rebuilds the list under the page from the colony (any sort is dropped).
    void 刷新列表();
    template <class T>
    void 打开成长界面(const char* 路径);
};

}  // namespace gelhold
