#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "游戏进程.h"

namespace gelhold {

// A player who taps at random. Each step it looks at the panels on screen,
// picks one (mostly the one on top) and does what a player could do there:
// taps an active button, types hostile text into a field, flips a toggle,
// drags a slider, or lets time pass; in a battle it also taps the board's
// tiles (mostly those with a slime or a highlight on them) and the entries of
// the reserves. Now and then it prefers a control that has not taken a tap
// yet, or a button it saw close a dialog or a battle before, so that a short
// run still reaches every screen. Quitting from the title page is allowed;
// the game is then started again on the same save. The same seed plays the
// same game, so a failure names its seed and can be played again.
//
// The game process fails the running test on a crash, a hang, a non-zero
// exit or a sanitizer report, and the player fails it on a battle that stops
// offering the player a turn; the player stops at the first failure.
class 随机玩家 {
public:
    // Plays in dir: the game's data and config folders go there, with the
    // commands sent, one process after another, in 命令.txt.
    随机玩家(const std::filesystem::path& dir, std::uint64_t seed);

    // Plays this many actions, then quits from wherever it is; the game must exit 0.
    void 玩(int actions);

    // The screens, and the taps that only one control gives, that a run did not reach.
    std::vector<std::string> 未到过的界面() const;
    const std::set<std::string>& 见过的面板() const { return panelsSeen_; }
    // "PANEL NAME" of every control that took a tap; "PANEL 格子" for the
    // board's tiles, "PANEL CONTAINER" for a list's entries.
    const std::set<std::string>& 点过的控件() const { return tapped_; }

private:
    struct 控件 {
        std::string kind;  // button, tile, item, toggle, slider, input
        std::string name;  // a tile's "X,Y", an item's container
        int k;             // the K-th button of the name, the item's index
        bool 醒目 = false; // a tile with a slime or a highlight on it
    };

    void 启动();
    void 一步();
    std::vector<std::string> 面板();
    // What this look at the panels tells of the step before: whether its tap
    // closed its dialog, whether the battle is over.
    void 对照(const std::vector<std::string>& panels);
    std::vector<控件> 控件表(const std::string& panel);
    // One control of the list: sometimes a way out or an untried one; on a
    // board, a tile, an entry or a button by turns, each about as often as the
    // others whatever their numbers; elsewhere any.
    const 控件& 挑选(const std::string& panel, const std::vector<控件>& controls);
    void 操作(const std::string& panel, const 控件& c);
    // What 点过的控件 knows a control by; and one of several of a name (the
    // K-th button, the I-th entry), as the choice of untried controls does.
    static std::string 键(const std::string& panel, const 控件& c);
    static std::string 实例键(const std::string& panel, const 控件& c);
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
    // Per control of 实例键: whether a tap on it was taken, and how often it was refused.
    struct 试过 {
        bool 接受 = false;
        int 拒绝 = 0;
    };
    std::map<std::string, 试过> tries_;
    std::string lastTap_;
    std::set<std::string> quitters_;
    std::set<std::string> inert_;
    // Dialogs and the battle, and the buttons seen to close each of them: the
    // panel of the last accepted tap, and its button, until the next look shows
    // whether it closed.
    std::set<std::string> overlays_;
    std::map<std::string, std::set<std::string>> closers_;
    std::pair<std::string, std::string> closing_;
    // The game time a battle has gone without offering an action, since a
    // look at it found none; a battle that stands still for good is a hang.
    std::string 棋盘面板_;
    std::optional<double> 战斗静止秒_;
    // The controls last seen on each panel.
    std::map<std::string, std::vector<控件>> seen_;
    int slots_ = 0;  // save slots at the end of the run
};

// One seeded run in a temporary directory: plays, quits, and fails the running
// test on a crash, a hang, a report, or a screen the run never reached. The
// directory is kept when the test failed, for its 命令.txt.
void 玩一局(std::uint64_t seed, int actions);

}  // namespace gelhold
