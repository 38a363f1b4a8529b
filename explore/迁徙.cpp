/*
 * Fills a confirmation panel from one terrain, then hands that terrain to the main page when the
 * player confirms.
 */
#include "explore/迁徙.h"

#include "explore/主页.h"
#include "framework/panels/界面工具.h"
#include "framework/panels/UI.h"
#include "framework/ui/Image.h"
#include "model/存档.h"
#include "model/资源.h"

namespace gelhold {

void 迁徙::初始化(std::shared_ptr<地形属性> 地形, 主页& page) {
    wj = &资源::单例().玩家();
    d = std::move(地形);
    z = page;
    更新地形();
}

void 迁徙::更新地形() {
    设文本(对象("地形名称"), "", d->名称);
    设图像(对象("地形"), "", "地形素材/" + d->名称);
    if (auto* bar = 获取UI<Image>("进度")) bar->fillAmount = d->探索度;
    设文本(对象("进度文本"), "", 百分比(d->探索度));
}

void 迁徙::点击(const std::string& 名称) {
    // Null once the page is gone; confirming then only closes the panel, with no move and no save.
    主页* page = z.get();
    if (名称 == "1" && page != nullptr && d) {
        page->进行迁徙(*d);
        存档::尝试存储();
    }
    UI::单例().隐藏面板(object().name());
}

}  // namespace gelhold
