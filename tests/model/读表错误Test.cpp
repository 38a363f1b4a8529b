#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "framework/XmlTable.h"
#include "model/资源.h"
#include "规则测试.h"

namespace gelhold {
namespace {

using ::testing::HasSubstr;

using Reader = void (资源::*)(const XmlTable&);

struct BrokenTable {
    const char* what;
    Reader reader;
    const char* table;
    const char* xml;
    const char* message;
};

std::string failureOf(const BrokenTable& c) {
    资源::单例().object().destroy();
    Scene::current().endFrame();
    try {
        (资源::单例().*c.reader)(XmlTable(c.table, c.xml));
    } catch (const TableError& e) {
        return e.what();
    }
    return "no error";
}

constexpr const char* kDepth =
    R"(<深度 深度="1" 食物牌概率="0.25" 精华牌概率="0.25" 回血牌概率="0.25" 回蓝牌概率="0.25" 奖励="1-2" 敌人="1-2"/>)";

const std::string kTerrainRow = std::string(R"(<地形 索引="0" 名称="草原" 探索度="0"><深度表>)") + kDepth +
                                R"(</深度表><战斗物件 水="1-2"/></地形>)";

const std::string kDuplicateTerrain = "<数据>" + kTerrainRow + "\n" + kTerrainRow + "</数据>";
const std::string kDuplicateDepth = std::string("<数据><地形 索引=\"0\" 名称=\"草原\" 探索度=\"0\"><深度表>") + kDepth +
                                    "\n" + kDepth + "</深度表><战斗物件/></地形></数据>";

const BrokenTable kCases[] = {
    {"depth row cut short", &资源::读取地形, "地形",
     "<数据><地形 索引=\"0\" 名称=\"草原\" 探索度=\"0\"><深度表>\n"
     "<深度 深度=\"1\" 食物牌概率=\"0.5\" 精华牌概率=\"0.5\" 回血牌概率=\"0\" 回蓝牌概率=\"0\" 奖励=\"1-2\"/>"
     "</深度表><战斗物件/></地形></数据>",
     "表“地形”第 2 行 <深度>：至少需要 7 个属性，只有 6 个"},
    {"terrain without its battle objects", &资源::读取地形, "地形",
     R"(<数据><地形 索引="0" 名称="草原" 探索度="0"><深度表/></地形></数据>)",
     "表“地形”第 1 行 <地形>：至少需要 2 个子元素，只有 1 个"},
    {"terrain index that is not a number", &资源::读取地形, "地形",
     R"(<数据><地形 索引="零" 名称="草原" 探索度="0"><深度表/><战斗物件/></地形></数据>)",
     "第 1 个属性 索引=\"零\"：应为一个整数"},
    {"depth row with three card weights", &资源::读取地形, "地形",
     "<数据><地形 索引=\"0\" 名称=\"草原\" 探索度=\"0\"><深度表>\n"
     "<深度 深度=\"1\" 食物牌概率=\"0.5\" 精华牌概率=\"0.5\" 回血牌概率=\"0\" 奖励=\"1-2\" 敌人=\"1-2\"/>"
     "</深度表><战斗物件/></地形></数据>",
     "表“地形”第 2 行 <深度>：第 5 个属性 奖励=\"1-2\"：应为一个小数"},
    {"battle object range without a dash", &资源::读取地形, "地形",
     R"(<数据><地形 索引="0" 名称="草原" 探索度="0"><深度表/><战斗物件 水="3"/></地形></数据>)",
     "<战斗物件>：第 1 个属性 水=\"3\"：应为用“-”连接的范围"},
    {"repeated terrain index", &资源::读取地形, "地形", kDuplicateTerrain.c_str(),
     "表“地形”第 2 行 <地形>：地形索引 0 重复出现"},
    {"repeated depth level", &资源::读取地形, "地形", kDuplicateDepth.c_str(), "第 2 行 <深度>：深度 1 重复出现"},
    {"card table without its type group", &资源::读取翻牌规则, "翻牌",
     R"(<数据><难度表><难度 难度="1" 名称="普通" 概率="1" 奖励倍率="1"/></难度表></数据>)",
     "表“翻牌”：<数据> 至少需要 2 个子元素，只有 1 个"},
    {"card weight that is not a decimal", &资源::读取翻牌规则, "翻牌",
     R"(<数据><难度表/><类型表><类型 索引="0" 名称="食物" 倍率="1" 概率="很多"/></类型表></数据>)",
     "第 4 个属性 概率=\"很多\"：应为一个小数"},
    {"unknown skill attribute", &资源::读取史莱姆技能, "技能",
     R"(<数据><形态><技能 索引="0" 威力="3">说明</技能></形态><天赋技能/></数据>)",
     "第 2 个属性 威力=\"3\"：应为技能的字段名"},
    {"two skills without an index", &资源::读取史莱姆技能, "技能",
     "<数据><形态><技能 名称=\"甲\"/>\n<技能 名称=\"乙\"/></形态><天赋技能/></数据>",
     "表“技能”第 2 行 <技能>：技能索引 0 重复出现"},
    {"talent with ten growths", &资源::读取天赋生成规则, "天赋",
     R"(<数据><天赋 索引="0" 名称="绿" 寿命="1-2" a="1-1" b="1-1" c="1-1" d="1-1" e="1-1" f="1-1" g="1-1" h="1-1" i="1-1" j="1-1"/></数据>)",
     "至少需要 14 个属性，只有 13 个"},
    {"growth range with a bad bound", &资源::读取天赋生成规则, "天赋",
     R"(<数据><天赋 索引="0" 名称="绿" 寿命="1-2" a="1-x" b="1-1" c="1-1" d="1-1" e="1-1" f="1-1" g="1-1" h="1-1" i="1-1" j="1-1" k="1-1"/></数据>)",
     "第 4 个属性 a=\"1-x\"：应为用“-”连接的范围（两个小数"},
    {"repeated talent in a gacha offer", &资源::读取抽卡规则, "抽卡",
     "<数据><卡池 a=\"\" b=\"\" c=\"\" d=\"\"><权重 天赋=\"0\" 概率=\"0.5\"/>\n<权重 天赋=\"0\" 概率=\"0.5\"/></卡池></数据>",
     "第 2 行 <权重>：天赋索引 0 重复出现"},
    {"gacha offer missing its texts", &资源::读取抽卡规则, "抽卡", R"(<数据><卡池 a="1" b="2"/></数据>)",
     "<卡池>：至少需要 3 个属性，只有 2 个"},
    {"enemy count that is not a range", &资源::读取敌人生成规则, "敌人",
     R"(<数据><敌人 索引="0" 最终值="10" 卡池="0" 数量="两个" 等级="1-1" 精华="1-1"/></数据>)",
     "第 4 个属性 数量=\"两个\"：应为用“-”连接的范围"},
};

class 读表错误Test : public 规则测试 {};

TEST_F(读表错误Test, EveryBrokenTableNamesTableRowAttributeAndExpectation) {
    for (const BrokenTable& c : kCases) EXPECT_THAT(failureOf(c), HasSubstr(c.message)) << c.what;
}

TEST_F(读表错误Test, MissingTableStopsLoadingWithItsPath) {
    try {
        载入表(GELHOLD_TEST_FIXTURES "/csv");
        FAIL() << "a directory without tables must not load";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("找不到资源“xml/地形”"));
    }
}

}  // namespace
}  // namespace gelhold
