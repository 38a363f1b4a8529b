#pragma once

#include <memory>
#include <vector>

#include "battle/战斗规则.h"
#include "framework/panels/面板基类.h"

namespace gelhold {

class 战斗;
class 玩家回合;

// The enemy's side of a battle, played without input: it places a reserve
// slime while it has one, else all its slimes in reach of the most
// threatened player slime attack it, else one of them steps toward the
// nearest player slime. Then its white and gold slimes cast and the turn goes
// back to the player. Every routine it starts runs on this controller.
class 敌人回合 : public 面板基类 {
public:
    战斗* z = nullptr;
    玩家回合* wjhh = nullptr;
    可攻击表 可攻击地块字典;
    条目 落子史莱姆;
    std::shared_ptr<地块> 落子地块;

    void awake() override;
    void start() override {}

    void 回合开始();
    void 关闭携程() { stopAllRoutines(); }

private:
    Routine 敌人回合开始();
    void 计算其他操作();
    void 计算可攻击地块();
    Routine 攻击史莱姆地块携程(std::shared_ptr<地块> dk);
    Routine 随机选择一个史莱姆移动();
    Routine 选择落子地块();
    Routine 回合结束();
    void 落子于(const std::shared_ptr<地块>& t);
};

}  // namespace gelhold
