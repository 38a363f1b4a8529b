#pragma once

#include "framework/scene/Routine.h"
#include "framework/panels/面板基类.h"

namespace gelhold {

// The title page: a field of stars that fade out and in and renew
// themselves forever, and the buttons to play, open the settings, visit the
// player group and quit.
class 首页 : public 面板基类 {
public:
    static constexpr int 星星数量 = 30;

    // Replaces the base start step: the stars are all this page sets up.
    void start() override;
    void 点击(const std::string& 名称) override;

private:
    Routine 星星();
};

}  // namespace gelhold
