#pragma once

#include <memory>

#include "framework/core/Weak.h"
#include "framework/panels/面板基类.h"
#include "model/玩家.h"

namespace gelhold {

class 史莱姆;
class 详情;

// Turns a slime of the base form into the warrior form (1) or the mother
// form (2) for essence, for good.
class 分化 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/队伍/分化";

    玩家* wj = nullptr;
    std::shared_ptr<史莱姆> s;
    // The detail page that opened the panel; it may close first.
    Weak<详情> sq;

    using 面板基类::初始化;
    void 初始化(std::shared_ptr<史莱姆> slime, 详情& page);
    void start() override;
    // "0" closes; "1" and "2" are the form numbers.
    std::string 返回按钮() const override { return "0"; }
    void 点击(const std::string& 名称) override;

private:
    void 分化为(int 形态);
};

}  // namespace gelhold
