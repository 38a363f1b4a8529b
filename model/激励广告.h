#pragma once

namespace gelhold {

// What the screens ask of the rewarded-video glue: play a video and, once it
// has been watched through, grant the reward of the kind asked for. The
// model holds it by this interface, so it names no screen.
class 激励广告 {
public:
    // The reward kinds.
    static constexpr int 解锁存档 = 0;  // one more save slot
    static constexpr int 精华奖励 = 1;  // the ad page's essence
    static constexpr int 宝石奖励 = 2;  // the ad page's gems
    static constexpr int 战斗奖励 = 3;  // the battle's

    // Starts a video for a reward of that kind; while one is loading, the
    // kind of that earlier request stays in force.
    virtual void 播放广告(int 奖励类型) = 0;
    // A video covers the game, from the moment it shows until it closes.
    virtual bool 播放中() const = 0;

protected:
    ~激励广告() = default;
};

}  // namespace gelhold
