/*
 * Provides what the rule tests stand on: freshly read tables, a bare battle terrain and a
 * one-enemy rule.
 */
#include "规则测试.h"

#include "framework/storage/PackagedResources.h"
#include "framework/core/Random.h"
#include "model/地形属性.h"
#include "model/资源.h"

namespace gelhold {

std::shared_ptr<地形属性> 空战场地形() {
    // Copied first, so zeroing the ranges leaves the shared table's terrain as it was.
    auto terrain = std::make_shared<地形属性>(*资源::单例().地形字典.at(0));
    for (auto& [k, n] : terrain->影响战斗属性最小值) n = 0;
    for (auto& [k, n] : terrain->影响战斗属性最大值) n = 0;
    return terrain;
}

敌人生成规则 单个敌人规则() {
    敌人生成规则 rule;
    rule.卡池 = 资源::单例().ckDic.begin()->first;
    rule.数量范围1 = rule.数量范围2 = 1;
    rule.等级范围1 = rule.等级范围2 = 1;
    rule.精华奖励1 = rule.精华奖励2 = 7;
    return rule;
}

void 规则测试::载入表(const std::filesystem::path& root) {
    // The frame must end before 单例() is asked again, so the tables go into a new manager.
    资源::单例().object().destroy();
    Scene::current().endFrame();
    PackagedResources::setRoot(root);
    资源::单例().读取数据表();
}

void 规则测试::SetUp() {
    engineRandom().seed(20261222);
    载入表(GELHOLD_TEST_FIXTURES);
}

}  // namespace gelhold
