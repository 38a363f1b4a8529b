#pragma once

#include <string>
#include <vector>

#include "framework/services/提示接收者.h"
#include "framework/panels/面板基类.h"

namespace gelhold {

// The toast host, shown once at start-up in the pop-up layer and kept above
// every panel that opens after it. Every message of the game goes through
// it: each becomes a bar that removes itself after three seconds. Bars
// stack downward; when the next one would pass the bottom of the host, the
// oldest go first. Nothing of it takes a tap.
class 提示 : public 面板基类, public 提示接收者 {
public:
    ~提示() override;

    // Loads a bar asynchronously and returns at once; the bar shows on a later frame.
    void 提示日志(const std::string& str);

    // The rules' messages arrive here once the host exists.
    void 显示(std::string_view 文本) override { 提示日志(std::string(文本)); }
    void awake() override;
    void 初始化() override;

    // Every message asked for since the last call, while messages are kept
    // (for the automation driver and tests; a window keeps none).
    static std::vector<std::string> 取出记录();
    static void 保留记录(bool 保留);

private:
    // Drops the oldest bars until the bars shown fit the host's column.
    void 腾出位置();

    static inline bool 保留 = false;
    static inline std::vector<std::string> 记录;
};

// One toast bar; never registered with the UI manager.
class 提示条 : public 面板基类 {
public:
    float 倒计时 = 0;
    bool 开始倒计时 = false;

    using 面板基类::初始化;
    void 初始化(const std::string& str);
    void update() override;
};

// Makes the toast host and its bars known to the template loader.
void 注册提示组件();

}  // namespace gelhold
