#pragma once

#include <memory>

#include "framework/core/OrderedMap.h"
#include "framework/panels/面板基类.h"
#include "model/翻牌结算.h"
#include "model/玩家.h"

namespace gelhold {

// The home screen of a save slot: the colony's resources and position, the
// terrain tiles and the row of cards. Turning a card over lets a day pass and
// pays its reward, or starts a battle.
class 主页 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/主页/主页";

    玩家* wj = nullptr;
    // The tile shown for each terrain key.
    OrderedMap<int, SceneObject*> 地形字典;

    // Replaces the base start step: listens to "属性" and draws everything.
    void start() override;
    void update() override { 更新属性(); }
    std::string 返回按钮() const override { return "6"; }
    void 点击(const std::string& 名称) override;
    // Closing the game keeps the slot as leaving the page does; during a
    // battle the file already holds the colony as the battle found it.
    void applicationQuit() override;

    // Closes the page and every screen opened over it, which all read the
    // slot in use (before that slot is emptied).
    static void 关闭存档界面();

    void 更新属性();
    void 更新当前位置();
    void 更新地形();
    void 更新地形图像(std::shared_ptr<地形属性> r, SceneObject& o);
    void 进行迁徙(const 地形属性& d);
    void 更新卡牌();

    // Turns a card over by the card rules (model/翻牌结算) and shows what it gave.
    void 翻开卡牌(卡牌& card, SceneObject& tile);

    ~主页() override;

private:
    void 开始战斗(const 翻牌结果& r, std::shared_ptr<地形属性> terrain);
};

}  // namespace gelhold
