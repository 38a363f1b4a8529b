#pragma once

#include "framework/panels/面板基类.h"
#include "model/玩家.h"

namespace gelhold {

// Two rewarded videos a player may watch five times a day each: one for
// essence, one for gems.
class 广告 : public 面板基类 {
public:
    玩家* wj = nullptr;

    void start() override;
    std::string 返回按钮() const override { return "0"; }
    void 点击(const std::string& 名称) override;
    void 更新精华按钮();
    void 更新宝石按钮();
    void ggb(int v);
    // What a watched video pays into the slot (v 0 essence, else gems), with
    // or without the panel: a video may end after a quick tap closed it.
    static void 发放奖励(玩家& p, int v);
};

}  // namespace gelhold
