#pragma once

#include <memory>

#include "framework/panels/面板基类.h"
#include "manage/管理规则.h"
#include "model/玩家.h"

namespace gelhold {

// The colony list: one row per slime with its picture, health, mana and
// level, sortable by colour, level or talent weight. A row opens the slime's
// detail page.
class 队伍 : public 面板基类 {
public:
    static constexpr const char* 路径 = "UI/队伍/队伍";
    static constexpr const char* 行模板 = "UI/队伍/史莱姆";

    玩家* wj = nullptr;

    void 初始化() override;
    std::string 返回按钮() const override { return "0"; }
    void 点击(const std::string& 名称) override;

    // Rebuilds the rows from l (the colony, or a sorted copy of it).
    void 初始化史莱姆列表(const 史莱姆列表& l);
    // Fills a row; tapping it opens the slime's details at its place in the colony.
    void 更新史莱姆(SceneObject& row, std::shared_ptr<史莱姆> s);

private:
    // Rows of an earlier build that are still loading are dropped when they
    // arrive: a quick second sort must not leave both lists.
    int 列表版本 = 0;
};

}  // namespace gelhold
