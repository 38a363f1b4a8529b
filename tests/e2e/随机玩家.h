#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "游戏进程.h"

namespace gelhold {

// A player who taps at random. Each step it looks at the panels on screen,
// picks one (mostly the one on top) and does what a player could do there:
// taps an active button, types hostile text into a field, flips a toggle,
// drags a slider, or lets time pass. Quitting from the title page is allowed;
// the game is then started again on the same save. The same seed plays the
// same game, so a failure names its seed and can be played again.
//
// The game process fails the running test on a crash, a hang, a non-zero
// exit or a sanitizer report; the player stops at the first failure.
class 随机玩家 {
public:
    // Plays in dir: the game's data and config folders go there, with the
    // commands sent, one process after another, in 命令.txt.
    随机玩家(const std::filesystem::path& dir, std::uint64_t seed);

    // Plays this many actions, then quits from wherever it is; the game must exit 0.
    void 玩(int actions);

    // The screens outside battle that a run did not reach.
    std::vector<std::string> 未到过的界面() const;
    const std::set<std::string>& 见过的面板() const { return panelsSeen_; }
    // "PANEL NAME" of every control that took a tap.
    const std::set<std::string>& 点过的控件() const { return tapped_; }

private:
    struct 控件 {
        std::string kind;
        std::string name;
        int k;
    };

    void 启动();
    void 一步();
    std::vector<std::string> 面板();
    std::vector<控件> 控件表(const std::string& panel);
    void 操作(const std::string& panel, const 控件& c);
    void 等待();
    nlohmann::json 发送(const std::string& line);

    std::string 敌意文字();
    std::string 随机字符串();
    std::uint64_t 取(std::uint64_t n) { return rng_() % n; }

    std::filesystem::path dir_;
    std::uint64_t seed_;
    std::mt19937_64 rng_;
    std::unique_ptr<游戏进程> game_;
    int starts_ = 0;
    std::ofstream log_;
    std::set<std::string> panelsSeen_;
    std::set<std::string> tapped_;
    std::string lastTap_;
    std::set<std::string> quitters_;
    std::set<std::string> inert_;
    int slots_ = 0;  // save slots at the end of the run
};

// One seeded run in a temporary directory: plays, quits, and fails the running
// test on a crash, a hang, a report, or a screen the run never reached. The
// directory is kept when the test failed, for its 命令.txt.
void 玩一局(std::uint64_t seed, int actions);

}  // namespace gelhold
