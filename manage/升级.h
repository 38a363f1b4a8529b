#pragma once

#include <memory>

#include "framework/core/Weak.h"
#include "framework/panels/面板基类.h"
#include "model/玩家.h"

namespace gelhold {

class 史莱姆;
class 详情;

// Feeds essence to a slime as experience, one for one: an amount chosen in
// a box, on a slider or in tenths with minus and plus, a preview of the
// levels it buys, and a confirmation. Nothing changes before "1".
class 升级 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/队伍/升级";

    玩家* wj = nullptr;
    std::shared_ptr<史莱姆> s;
    // The detail page that opened the panel; it may close first.
    Weak<详情> sq;
    int 消耗精华 = 0;
    int 十分之一精华 = 0;
    int 当前史莱姆升到满级所需经验 = 0;
    int 当前最大值 = 0;
    int 剩余经验 = 0;
    int 升级数量 = 0;

    using 面板基类::初始化;
    void 初始化(std::shared_ptr<史莱姆> slime, 详情& page);
    void start() override;
    std::string 返回按钮() const override { return "0"; }
    void 点击(const std::string& 名称) override;

    void 初始化升级页面();
    void 计算当前史莱姆升到满级所需经验();
    void 更新玩家拥有精华数量(int v);
    void 初始化输入框();
    void 初始化滑动条();
    void 更新输入框(int v);
    void 更新升级提示();
    void 计算升级经验();

private:
    void 输入改变(const std::string& f);
    void 滑动改变(float f);
    void 设输入框(int v);
    void 确定();
};

}  // namespace gelhold
