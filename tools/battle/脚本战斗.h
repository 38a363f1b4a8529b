#pragma once

#include <memory>

namespace gelhold {

class 战斗;
struct 敌人生成规则;
struct 地形属性;

// The player's side of a battle, played by a script through what a player
// could press: the panel's buttons, while they are shown and interactable,
// and taps on board tiles. Its way is simple and sound: attack when anything
// is in reach (the enemy most of its slimes reach, the first among equals),
// else place the next reserve slime where the game offers, else step the
// slime nearest to an enemy toward it, nearest counted in steps around what
// blocks the way. Undo and the video are never used.
class 脚本战斗 {
public:
    enum class 战果 { 胜利, 失败, 中止 };
    struct 结果 {
        战果 结局 = 战果::中止;
        // Frames run from the request of the panel until it was gone (or the cut).
        int 帧数 = 0;
    };

    // One decision, when the open battle waits for the player (its turn
    // state is 1 and nothing of a turn still runs); false when it does not
    // wait, or when no action is left to take (nothing in reach, nobody to
    // place, nobody who can move).
    static bool 行动(战斗& b);

    // Shows the battle panel for the rule and the terrain, as the main page
    // does; the panel and its set-up come on the next frames. The rule must
    // outlive the battle.
    static void 开战(const 敌人生成规则& rule, std::shared_ptr<地形属性> terrain);

    // 开战, then the frame loop at 1/60 s a frame without drawing, the
    // player's turns played by 行动, until the battle has closed its panel or
    // 最多帧数 frames have passed. A battle cut off is closed without an end:
    // nothing of its result reaches the colony but what the slimes went
    // through (health, mana, experience).
    static 结果 打一场(const 敌人生成规则& rule, std::shared_ptr<地形属性> terrain, int 最多帧数);
};

}  // namespace gelhold
