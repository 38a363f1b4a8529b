#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/services/提示接收者.h"
#include "规则测试.h"

namespace gelhold {

// Records every message the rules show.
class 提示记录 : public 提示接收者 {
public:
    void 显示(std::string_view 文本) override { 消息.emplace_back(文本); }
    std::vector<std::string> 消息;
};

// Fixture tables, a temporary data directory, a fresh save data with slot 0
// in use, and the messages captured.
class 存档测试 : public 规则测试 {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path 数据目录;
    提示记录 提示;
};

}  // namespace gelhold
