#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/panels/面板基类.h"

namespace gelhold {

// A panel that records what reaches it.
class 测试面板 : public 面板基类 {
public:
    std::vector<std::string> 记录;
    int 初始化次数 = 0;
    void 初始化() override { ++初始化次数; }
    void 点击(const std::string& 名称) override { 记录.push_back("点击 " + 名称); }
    void 改变(const std::string& 名称, bool 选中) override { 记录.push_back("改变 " + 名称 + (选中 ? " 开" : " 关")); }
};

// The fixture templates under tests/fixtures/UI, the test components
// registered, and a way to run frames; every panel is hidden afterwards.
class 引擎测试 : public ::testing::Test {
public:
    static void 帧(int n = 1);

protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace gelhold
