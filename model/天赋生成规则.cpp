/*
 * Rolls lifespans and growth values from the ranges a talent rule holds, drawing anew on each
 * call.
 */
#include "model/天赋生成规则.h"

#include "framework/utilities/方法.h"

namespace gelhold {

天赋成长::天赋成长(std::string 成长名称_, float 成长最小值_, float 成长最大值_)
    : 成长名称(std::move(成长名称_)), 成长最小值(成长最小值_), 成长最大值(成长最大值_) {}

float 天赋成长::生成成长值() const { return 方法::单例().随机数(成长最小值, 成长最大值); }

int 天赋生成规则::寿命加成() const { return 方法::单例().随机数(寿命1, 寿命2); }

}  // namespace gelhold
