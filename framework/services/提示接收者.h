#pragma once

#include <string_view>

namespace gelhold {

// Where the rules' messages to the player go ("史莱姆加入了队伍" …). The toast
// host installs itself at start-up; tests install a recorder. With nothing
// installed, messages go to the log.
class 提示接收者 {
public:
    virtual ~提示接收者() = default;
    virtual void 显示(std::string_view 文本) = 0;
};

// Installs a receiver (nullptr to remove it); the caller keeps it alive.
void 设置提示接收者(提示接收者* 接收者);

void 显示提示(std::string_view 文本);

}  // namespace gelhold
