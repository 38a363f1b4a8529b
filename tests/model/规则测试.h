#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace gelhold {

// A fresh resource manager per test, loaded from the small fixture tables
// (or from another directory), with the random generator seeded.
class 规则测试 : public ::testing::Test {
protected:
    void SetUp() override;
    static void 载入表(const std::filesystem::path& root);
};

}  // namespace gelhold
