#pragma once

#include "framework/panels/面板基类.h"

namespace gelhold {

// The settings: music and sound on or off. A switch goes through the audio
// manager, which stores it in the preferences and applies it at once; each
// button shows its state in its text and in its sprite.
class 帮助 : public 面板基类 {
public:
    static constexpr const char* 开 = "界面/开关_开";
    static constexpr const char* 关 = "界面/开关_关";

    void 初始化() override;
    std::string 返回按钮() const override { return "2"; }
    void 点击(const std::string& 名称) override;
    void 更新音乐(float f);
    void 更新音效(float f);

private:
    void 显示开关(const std::string& 名称, const char* 标签, float f);
};

}  // namespace gelhold
