// A short random game per seed under the build's sanitizers: no crash, no hang,
// no report, a clean exit from wherever it ends, and every screen reached.
#include <gtest/gtest.h>

#include "随机玩家.h"

namespace gelhold {
namespace {

class 随机玩家Test : public ::testing::TestWithParam<int> {};

TEST_P(随机玩家Test, PlaysEveryScreenWithoutACrashAndQuitsCleanly) { 玩一局(static_cast<std::uint64_t>(GetParam()), 800); }

INSTANTIATE_TEST_SUITE_P(种子, 随机玩家Test, ::testing::Values(1, 3, 7));

}  // namespace
}  // namespace gelhold
