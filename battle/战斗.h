#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/棋盘.h"
#include "framework/panels/面板基类.h"

namespace gelhold {

class 史莱姆;
class 玩家;
class 玩家回合;
class 敌人回合;
struct 地形属性;
struct 敌人生成规则;

// The battle panel: the board and both sides' reserves, the turn state that
// routes board clicks, the undo snapshots, the end test and the end of the
// battle. Every change of a slime's health or mana in battle goes through
// 史莱姆提示; the skills are played by the routines at the bottom, each
// started by whoever the rules say (the turn controllers run the attacks and
// skills of their side on themselves, so an undo stops only this panel's).
class 战斗 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/战斗/战斗";

    // What one snapshot keeps: the board's objects and who stands where or waits.
    struct 快照 {
        地图类型 地图;
        双方条目 双方队伍;
        双方条目 上阵史莱姆;
    };

    玩家* wj = nullptr;
    std::shared_ptr<地形属性> dx;
    const 敌人生成规则* drgz = nullptr;
    玩家回合* wjhh = nullptr;
    敌人回合* drhh = nullptr;
    std::vector<std::shared_ptr<史莱姆>> 敌人队伍;
    std::vector<std::shared_ptr<地块>> 地块列表;
    双方条目 双方队伍 = 空双方条目();
    int 操作回合状态 = 0;
    地图类型 地图{};
    双方条目 上阵史莱姆 = 空双方条目();
    std::vector<快照> 悔棋存档;
    int 悔棋次数 = 3;
    static constexpr std::array<const char*, 4> 字体颜色{"4aff3c", "ff0000", "007eff", "007eff"};
    static constexpr std::array<const char*, 4> 描边颜色{"104012", "4B0700", "4800ff", "4800ff"};
    static constexpr std::array<const char*, 4> 符号{"+", "-", "+", "-"};

    // The change kinds of 史莱姆提示.
    static constexpr int 回血 = 0, 扣血 = 1, 回蓝 = 2, 扣蓝 = 3;

    // Called once by the main page right after showing the panel.
    void 初始化(const 敌人生成规则& 敌人生成规则, std::shared_ptr<地形属性> 地形属性);
    using 面板基类::初始化;
    void 点击(const std::string& 名称) override;
    void update() override;

    // ---- set-up ----
    Routine 初始化战斗场景();
    void 生成敌人(const 敌人生成规则& rule);
    void 初始化数据();
    void 初始化史莱姆阵容(int v);
    void 初始化上阵史莱姆(int v);
    Routine 初始化地形();
    Routine 生成战斗史莱姆(int v, std::shared_ptr<地块> dk, 条目 t);

    // ---- flow ----
    void 地块点击(const std::shared_ptr<地块>& t);
    void 阵容点击(int v, const 条目& r);
    void 初始化状态();
    void 刷新按钮();
    Routine 悔棋();
    void 计算游戏结果();
    void 游戏结束(int v);
    // The rewarded video of the battle was watched: the enemy runs away.
    void ggb();
    // Whether anything of a turn still runs (an action, the enemy, the
    // attacks that outlive a hand-over, an undo): the undo waits for it.
    bool 回合进行中() const;
    bool 已结束() const { return 结束; }

    // ---- damage and effects ----
    void 史莱姆提示(const std::shared_ptr<地块>& dk, int v, int v1, const std::shared_ptr<地块>& dk2, int v2);
    Routine 史莱姆标红(std::shared_ptr<地块> dk);
    Routine 史莱姆提示字体(std::shared_ptr<地块> dk, int v, int v1);
    Routine 普攻(std::shared_ptr<地块> dk, std::shared_ptr<地块> dk2);
    Routine 判断地块是否存在孢子(std::shared_ptr<地块> dk);

    // ---- the seven skills ----
    Routine 生命技能(std::shared_ptr<地块> dk);
    Routine 寒冰技能(std::shared_ptr<地块> dk, std::shared_ptr<地块> dk2);
    Routine 火焰技能(std::shared_ptr<地块> dk, std::shared_ptr<地块> dk2);
    Routine 雷电技能(std::shared_ptr<地块> dk, std::shared_ptr<地块> dk2);
    Routine 光明技能(std::shared_ptr<地块> dk);
    Routine 黑暗技能(std::shared_ptr<地块> dk, std::shared_ptr<地块> dk2);
    Routine 治愈技能(std::shared_ptr<地块> dk);

private:
    // A new display of s on dk, set up and attached.
    SceneObject& 新战斗史莱姆(const 史莱姆& s, 地块& dk);
    // An instance of an effect template under a parent, at its centre.
    SceneObject& 新效果(const std::string& 模板, SceneObject& parent);
    // Where flying effects go: over the board, drawn above every tile.
    SceneObject& 特效层();
    Routine 生命绽放(std::shared_ptr<地块> dk, bool 先等一帧, std::function<void()> 然后);

    bool 结束 = false;
    bool 悔棋中 = false;
    Weak<SceneObject> 特效层对象;
};

}  // namespace gelhold
