#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/敌人生成规则.h"

namespace gelhold {

struct 地形属性;

// The first terrain of the loaded tables with no objects on its battle board.
std::shared_ptr<地形属性> 空战场地形();
// One level-1 enemy from the first gacha offer, worth 7 essence.
敌人生成规则 单个敌人规则();

// A fresh resource manager per test, loaded from the small fixture tables
// (or from another directory), with the random generator seeded.
class 规则测试 : public ::testing::Test {
protected:
    void SetUp() override;
    static void 载入表(const std::filesystem::path& root);
};

}  // namespace gelhold
