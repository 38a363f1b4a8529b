#pragma once

#include <string>

#include "framework/panels/面板基类.h"
#include "model/玩家.h"

namespace gelhold {

// Gift codes: one-time codes and daily codes, typed into "输入框".
class 礼品 : public 面板基类 {
public:
    玩家* wj = nullptr;

    void start() override;
    std::string 返回按钮() const override { return "0"; }
    // Enter after typing a code claims it, as the button beside the box does.
    std::string 确认按钮() const override { return "1"; }
    void 点击(const std::string& 名称) override;
    void 领取礼包();

    // The reward message for a code, applied to the slot (the screen's rule
    // without the input field, for the tests).
    static std::string 兑换(玩家& wj, const std::string& code);
    // The two codes of the settings, checked at start-up rather than at the
    // first claim: throws naming the settings file when one is not three
    // digits, and when the two are the same (the second could never be claimed).
    static void 检查设置();
};

}  // namespace gelhold
