#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "游戏进程.h"

namespace gelhold {

// A fresh data and config directory per test, named after it, with the test
// settings (rewarded videos end at once), and the real game started on it.
class 游戏测试 : public ::testing::Test {
public:
    // From the title page to the slot list, by taps.
    static void 打开存档列表(游戏进程& g);
    // From the title page into a slot's main page, by taps.
    static void 进入存档(游戏进程& g, int slot = 0);
    static nlohmann::json 玩家(游戏进程& g);
    static std::vector<std::string> 面板(游戏进程& g);

protected:
    void SetUp() override;
    void TearDown() override;

    // Started and past its first frames: the title page is there.
    std::unique_ptr<游戏进程> 启动(const std::string& clock = "2026-12-22 10:00:00");

    std::filesystem::path 根, 数据, 配置;
};

}  // namespace gelhold
