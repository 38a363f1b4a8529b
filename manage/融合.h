#pragma once

#include <memory>
#include <string>

#include "framework/core/OrderedMap.h"
#include "framework/core/Weak.h"
#include "framework/panels/面板基类.h"
#include "model/玩家.h"

namespace gelhold {

class 史莱姆;
class 天赋;
class Toggle;
class ToggleGroup;
class 详情;

// Sacrifices a partner of the colony to a slime: the slime gains the
// experience of the partner's level and may take over one of its talents,
// drawn at random and compared with one of its own. Nothing changes before "2".
class 融合 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/队伍/融合";

    // One listed partner.
    struct 候选 {
        SceneObject* 对象 = nullptr;
        std::shared_ptr<gelhold::史莱姆> 史莱姆;
        Toggle* 选中 = nullptr;
    };

    玩家* wj = nullptr;
    // The detail page that opened the panel; it may close first.
    Weak<详情> sq;
    // The slime that gains, and the partner chosen (none until one is).
    std::shared_ptr<gelhold::史莱姆> 史莱姆;
    std::shared_ptr<gelhold::史莱姆> 史莱姆2;
    // The talent slots drawn, of the slime and of the partner.
    int t1 = 0;
    int t2 = 0;
    // 1 keeps the slime's own talent, 2 takes the partner's; 0 until the talents are drawn.
    int 保留天赋 = 0;
    // The listed partners by their position in the colony.
    OrderedMap<int, 候选> 队伍字典;
    ToggleGroup* tg = nullptr;
    int 选中索引 = -1;
    int 提供经验 = 0;

    using 面板基类::初始化;
    void 初始化(std::shared_ptr<gelhold::史莱姆> s, 详情& page);
    void start() override;
    std::string 返回按钮() const override { return "0"; }
    void 点击(const std::string& 名称) override;
    void 改变(const std::string& 名称, bool 选中) override;

    void 初始化史莱姆列表();
    void 更新史莱姆(int 索引, SceneObject& o, const std::shared_ptr<gelhold::史莱姆>& s);
    void 更新选中史莱姆(int v);
    void 初始化选择天赋面板();
    void 更新天赋信息(int v, const 天赋& t, const 天赋& other);
    void 选择天赋(int v);

private:
    void 确定();
};

}  // namespace gelhold
