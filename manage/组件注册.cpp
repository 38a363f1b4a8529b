/*
 * Registers the colony panels' component types under the names templates use for them, so it has
 * to run before a template naming one is loaded.
 */
#include "manage/组件注册.h"

#include "framework/ui/ComponentRegistry.h"
#include "manage/分化.h"
#include "manage/升级.h"
#include "manage/抽卡.h"
#include "manage/融合.h"
#include "manage/详情.h"
#include "manage/队伍.h"

namespace gelhold {

void 注册管理组件() {
    ComponentRegistry& r = ComponentRegistry::instance();
    r.add<队伍>("队伍");
    r.add<详情>("详情");
    r.add<抽卡>("抽卡");
    r.add<升级>("升级");
    r.add<融合>("融合");
    r.add<分化>("分化");
}

}  // namespace gelhold
