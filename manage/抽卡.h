#pragma once

#include <vector>

#include "framework/panels/面板基类.h"

namespace gelhold {

// The gacha: one row per offer of the table, each with a single draw and a
// ten-draw; a draw rolls ten talents and makes a level-1 slime that joins
// the colony. Offer 0 is paid with essence, every other offer with gems.
class 抽卡 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/抽卡/抽卡";

    void 初始化() override;
    std::string 返回按钮() const override { return "0"; }
    void 点击(const std::string& 名称) override;

    // One draw from offer v; v1 draws, with no price and no check.
    void 选择天赋(int v);
    void 抽取天赋(int v, int v1);
    void 生成史莱姆(const std::vector<int>& l);

private:
    // Takes the price of n draws from offer v and draws, or takes nothing
    // when the player is short (saying so when 说明不足).
    void 购买(int v, int n, bool 说明不足);
};

}  // namespace gelhold
