/*
 * Hands each message to the one receiver currently set, or prints it to standard error when none
 * is.
 */
#include "framework/panels/提示接收者.h"

#include <iostream>

namespace gelhold {

namespace {
提示接收者* g_receiver = nullptr;
}

void 设置提示接收者(提示接收者* 接收者) { g_receiver = 接收者; }

void 显示提示(std::string_view 文本) {
    if (g_receiver != nullptr)
        g_receiver->显示(文本);
    else
        std::cerr << 文本 << '\n';
}

}  // namespace gelhold
