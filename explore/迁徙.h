#pragma once

#include <memory>

#include "framework/panels/面板基类.h"
#include "model/地形属性.h"
#include "model/玩家.h"

namespace gelhold {

class 主页;

// The confirmation for moving the colony to a terrain.
class 迁徙 : public 面板基类 {
public:
    玩家* wj = nullptr;
    std::shared_ptr<地形属性> d;
    // The main page that opened the panel; it may close first.
    Weak<主页> z;

    using 面板基类::初始化;
    void 初始化(std::shared_ptr<地形属性> 地形, 主页& 主页);
    void 更新地形();
    std::string 返回按钮() const override { return "0"; }
    std::string 确认按钮() const override { return "1"; }
    void 点击(const std::string& 名称) override;
};

}  // namespace gelhold
