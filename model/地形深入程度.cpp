/*
 * Rolls a depth row's rewards, enemy strength and card kind afresh on each call, leaving the row
 * itself unchanged.
 */
#include "model/地形深入程度.h"

#include "framework/utilities/方法.h"
#include "model/加权抽取.h"

namespace gelhold {

int 地形深入程度::奖励随机数() const {
    return 方法::单例().随机数(奖励值范围.lower, 奖励值范围.upper);
}

int 地形深入程度::敌人随机数() const {
    return 方法::单例().随机数(敌人值范围.lower, 敌人值范围.upper);
}

std::string 地形深入程度::卡牌类型() const {
    const std::string* kind = 加权抽取键(卡牌类型概率);
    return kind ? *kind : std::string();
}

}  // namespace gelhold
