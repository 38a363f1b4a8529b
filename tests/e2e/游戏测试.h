#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "游戏进程.h"

namespace gelhold {

class 玩家;

// The ways a game can be closed that must all keep what was played: the
// driver's quit, SIGTERM, and the end of its input.
enum class 关法 { 退出命令, 终止信号, 输入结束 };
struct 关闭方式 {
    const char* 名;
    关法 how;
};
inline std::ostream& operator<<(std::ostream& out, const 关闭方式& c) { return out << c.名; }
inline constexpr std::array<关闭方式, 3> k关闭方式{
    {{"Quit", 关法::退出命令}, {"Sigterm", 关法::终止信号}, {"EndOfInput", 关法::输入结束}}};
// Closes the game that way; its exit code.
int 关闭(游戏进程& g, 关法 how);

// A fresh data and config directory per test, named after it, with the test
// settings (rewarded videos end at once), and the real game started on it.
class 游戏测试 : public ::testing::Test {
public:
    // From the title page to the slot list, by taps.
    static void 打开存档列表(游戏进程& g);
    // From the title page into a slot's main page, by taps.
    static void 进入存档(游戏进程& g, int slot = 0);
    // The answer to `state`.
    static nlohmann::json 状态(游戏进程& g);
    // The slot in use in a `state` answer, as long as the answer lives; null while none is.
    static const nlohmann::json& 当前存档(const nlohmann::json& state);
    // The slot in use, from a fresh `state`.
    static nlohmann::json 玩家(游戏进程& g);
    // The row of a shared table of a `state` answer ("天赋表", "技能表",
    // "卡牌类型表", "卡牌难度表") that a record of the same answer names by key.
    static const nlohmann::json& 表行(const nlohmann::json& state, const std::string& table, const nlohmann::json& key);
    static std::vector<std::string> 面板(游戏进程& g);

protected:
    void SetUp() override;
    void TearDown() override;

    // Started and past its first frames: the title page is there.
    std::unique_ptr<游戏进程> 启动(const std::string& clock = "2026-12-22 10:00:00");

    // Slot 0 as a game started on another data directory finds it in its save.
    nlohmann::json 存档中的玩家(const std::filesystem::path& dataDir);
    // A copy of the data directory as it is now, for 存档中的玩家 to read later.
    std::filesystem::path 复制数据(const std::string& name) const;
    // Opens slot 0 once so that the game writes the save, then lets change
    // make the colony what a player could have made of it (levels bought,
    // health lost to hunger) and writes the save back, before the game that
    // plays on it starts.
    void 改写存档(const std::function<void(gelhold::玩家&)>& change);

    std::filesystem::path 根, 数据, 配置;
};

}  // namespace gelhold
