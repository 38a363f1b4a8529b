/*
 * Registers each panel class under a string key spelled like the class, in the one shared
 * registry. The two are separate: renaming a class leaves its key unchanged.
 */
#include "explore/组件注册.h"

#include "explore/主页.h"
#include "explore/帮助.h"
#include "explore/广告.h"
#include "explore/桌面激励视频.h"
#include "explore/礼品.h"
#include "explore/迁徙.h"
#include "explore/选择存档.h"
#include "explore/首页.h"
#include "framework/ui/ComponentRegistry.h"

namespace gelhold {

void 注册探索组件() {
    ComponentRegistry& r = ComponentRegistry::instance();
    r.add<首页>("首页");
    r.add<选择存档>("选择存档");
    r.add<删除存档>("删除存档");
    r.add<帮助>("帮助");
    r.add<主页>("主页");
    r.add<迁徙>("迁徙");
    r.add<礼品>("礼品");
    r.add<广告>("广告");
    r.add<视频界面>("视频界面");
}

}  // namespace gelhold
