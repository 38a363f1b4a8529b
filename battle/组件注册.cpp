/*
 * Binds each battle component class to the string name under which the template loader finds it.
 */
#include "battle/组件注册.h"

#include "battle/战斗.h"
#include "battle/敌人回合.h"
#include "battle/玩家回合.h"
#include "framework/ui/ComponentRegistry.h"

namespace gelhold {

void 注册战斗组件() {
    ComponentRegistry& r = ComponentRegistry::instance();
    r.add<战斗>("战斗");
    r.add<玩家回合>("玩家回合");
    r.add<敌人回合>("敌人回合");
}

}  // namespace gelhold
