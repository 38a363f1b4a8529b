#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/战斗规则.h"
#include "framework/panels/面板基类.h"

namespace gelhold {

class 战斗;
class 敌人回合;

// The player's side of a battle, beside the battle panel on its object: one
// action a turn (attack, move or place), the markers that show what can be
// reached, the end-of-turn skills of white and gold slimes, and the
// hand-over to the enemy. Every routine it starts, attacks and skills
// included, runs on this controller.
class 玩家回合 : public 面板基类 {
public:
    战斗* z = nullptr;
    敌人回合* drhh = nullptr;
    条目 落子史莱姆;
    int lx = 0, ly = 0;
    std::shared_ptr<地块> 落子地块;
    Weak<SceneObject> 选中地块图片;
    std::vector<std::shared_ptr<地块>> 可交互地块列表;
    std::shared_ptr<地块> 移动前史莱姆所在地块;
    可攻击表 可攻击地块字典;

    void awake() override;
    void start() override {}
    void 点击(const std::string& 名称) override;

    void 回合开始(int v);
    void 关闭携程() { stopAllRoutines(); }

    // Board and reserve clicks, routed by the battle panel.
    void 攻击史莱姆地块(const std::shared_ptr<地块>& dk);
    void 计算当前史莱姆移动位置(int x, int y);
    void 判断点击的地块是否可移动(int x, int y);
    void 更新选中地块(int x, int y);
    void 更新选中落子史莱姆(const 条目& r);

private:
    Routine 玩家回合开始();
    void 计算可攻击地块();
    void 初始化可攻击地块();
    Routine 攻击史莱姆地块携程(std::shared_ptr<地块> dk);
    Routine 移动(std::shared_ptr<地块> dk, std::shared_ptr<地块> dk2);
    void 选择落子史莱姆();
    void 选择落子地块();
    Routine 落子();
    Routine 回合结束();
    void 开始行动();
};

}  // namespace gelhold
