/*
 * Lists the colony and opens a slime's detail page from its row. Opening and the three sort
 * buttons all go through 初始化史莱姆列表, which clears the rows and loads a template for each slime;
 * 更新史莱姆 then fills each row as it arrives. Sorting changes only the rows shown.
 */
#include "manage/队伍.h"

#include <fmt/format.h>

#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/ui/Button.h"
#include "framework/utilities/方法.h"
#include "manage/管理界面.h"
#include "manage/详情.h"
#include "model/史莱姆.h"
#include "model/资源.h"

namespace gelhold {

void 队伍::初始化() {
    wj = &资源::单例().玩家();
    初始化史莱姆列表(wj->队伍);
}

void 队伍::点击(const std::string& 名称) {
    if (名称 == "0")
        UI::单例().隐藏面板(object().name());
    else if (名称 == "颜色")
        初始化史莱姆列表(队伍按颜色(wj->队伍));
    else if (名称 == "等级")
        初始化史莱姆列表(队伍按等级(wj->队伍));
    else if (名称 == "天赋")
        初始化史莱姆列表(队伍按天赋(wj->队伍));
}

void 队伍::初始化史莱姆列表(const 史莱姆列表& l) {
    设文本(对象("数量"), "", fmt::format("族群数量{}只", wj->队伍.size()));
    SceneObject* list = &对象("史莱姆列表");
    方法::单例().清理(*list, 0);
    // Each callback keeps the number of its own build. If a sort raises it from 1 to 2 while rows
    // are loading, those holding 1 are discarded.
    const int version = ++列表版本;
    for (const auto& s : l) {
        加载资源::单例().异步加载(*this, 行模板, [this, list, version, s](std::unique_ptr<SceneObject> copy) {
            if (version != 列表版本) return;
            SceneObject& row = list->adoptChild(std::move(copy));
            row.rect.localScale = {1, 1};
            更新史莱姆(row, s);
        });
    }
}

void 队伍::更新史莱姆(SceneObject& row, std::shared_ptr<史莱姆> s) {
    对象在(row, "新获得图标").setActive(s->新获得);
    对象在(row, "选中").setActive(false);
    填写史莱姆条目(row, *s);
    Button* button = row.getComponent<Button>();
    button->onClick.removeAllListeners();
    button->onClick.addListener([this, s] {
        UI::单例().显示面板<详情>(详情::路径, UI层级::中层, *this, [this, s](详情& page) {
            // Its place in the colony, whichever order the list shows: the
            // detail page steps through the colony.
            const int i = 队伍位置(wj->队伍, s.get());
            // The slime may have left the colony while the page was loading. The page then gets no
            // slime, and its start hides it.
            if (i >= 0) page.初始化(i, s, this);
        });
    });
}

}  // namespace gelhold
