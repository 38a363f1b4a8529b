/*
 * Keeps a single receiver for the whole program, so installing another replaces the previous one.
 */
#include "framework/services/提示接收者.h"

#include "framework/core/Log.h"

namespace gelhold {

namespace {
提示接收者* g_receiver = nullptr;
}

void 设置提示接收者(提示接收者* 接收者) { g_receiver = 接收者; }

void 显示提示(std::string_view 文本) {
    if (g_receiver != nullptr)
        g_receiver->显示(文本);
    else
        Log::write(文本);
}

}  // namespace gelhold
