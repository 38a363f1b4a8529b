/*
 * Rolls a band's enemy count, level and essence reward through the shared 方法 instance.
 */
#include "model/敌人生成规则.h"

#include "framework/utilities/方法.h"

namespace gelhold {

int 敌人生成规则::数量() const { return 方法::单例().随机数(数量范围1, 数量范围2); }
int 敌人生成规则::等级() const { return 方法::单例().随机数(等级范围1, 等级范围2); }
int 敌人生成规则::奖励() const { return 方法::单例().随机数(精华奖励1, 精华奖励2); }

}  // namespace gelhold
