#pragma once

#include <filesystem>

namespace gelhold {

// What battles need to run in this process without a window or SDL, for as
// long as this object lives: the battle's three components registered, the
// templates read from the game's data directory, the game's diagnostic lines
// kept back (a battle logs how it ended), and a data directory of its own
// for the save every battle writes at its end, removed afterwards. The
// tables (资源 reads them once, from wherever the resource directory pointed
// then) and the save data with its slot in use are the caller's. Going, it
// tears the frame loop down, 资源 with it.
class 无窗口战斗 {
public:
    explicit 无窗口战斗(const std::filesystem::path& 游戏数据目录);
    ~无窗口战斗();
    无窗口战斗(const 无窗口战斗&) = delete;
    无窗口战斗& operator=(const 无窗口战斗&) = delete;

private:
    std::filesystem::path 数据目录;
};

}  // namespace gelhold
