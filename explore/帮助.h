#pragma once

#include "framework/panels/面板基类.h"

namespace gelhold {

// The settings: music and sound on or off, stored in the preferences; the
// audio manager reads them at the next start.
class 帮助 : public 面板基类 {
public:
    void 初始化() override;
    void 点击(const std::string& 名称) override;
    void 更新音乐(float f);
    void 更新音效(float f);
};

}  // namespace gelhold
