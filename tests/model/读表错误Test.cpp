/*
 * Checks that faulty tables are refused with an error telling where the fault is, and that unusual
 * but valid ones load. Most cases are small XML texts, each handed to one reader of an empty
 * resource manager, whose error text is searched for the expected part. References between tables
 * are tested separately: the good fixture tables are loaded whole, one value is damaged in memory,
 * and the cross-check is run. The helpers near the top build rows that are right in everything but
 * the fault under test, so that no other complaint can come first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "framework/storage/XmlTable.h"
#include "model/卡牌类型.h"
#include "model/卡牌难度.h"
#include "model/资源.h"
#include "规则测试.h"

namespace gelhold {
namespace {

using ::testing::HasSubstr;

using Reader = void (资源::*)(const XmlTable&);

// One faulty text and the error it must raise. The message is a part to be found in the error, not
// the whole of it, so cases may leave out the table or the line. The pointers own nothing: texts
// put together at run time must live in strings that outlast the case list.
struct BrokenTable {
    const char* what;
    // A pointer to a member, so one loop can call a different reader for each case.
    Reader reader;
    const char* table;
    const char* xml;
    const char* message;
};

// A resource manager with no table read yet.
资源& emptyResources() {
    资源::单例().object().destroy();
    Scene::current().endFrame();
    return 资源::单例();
}

// Success gives "no error", which contains none of the expected messages, so a table that loads by
// mistake fails its case. Exceptions other than TableError are not caught here and reach the test
// itself.
std::string failureOf(const BrokenTable& c) {
    try {
        (emptyResources().*c.reader)(XmlTable(c.table, c.xml));
    } catch (const TableError& e) {
        return e.what();
    }
    return "no error";
}

// Four quarters add up to 1, so rows that use the default raise no complaint about weights.
constexpr const char* kEvenWeights = R"(食物牌概率="0.25" 精华牌概率="0.25" 回血牌概率="0.25" 回蓝牌概率="0.25")";

// Writes the seven attributes a depth row needs at least: the level, four card weights, the reward
// and the enemies. Other weights must again name four kinds, or the reward moves into a weight's
// place.
std::string depthRow(int level, const char* weights = kEvenWeights) {
    return fmt::format(R"(<深度 深度="{}" {} 奖励="1-2" 敌人="1-2"/>)", level, weights);
}

// Depth rows first to last, all on one line.
std::string depthRows(int first, int last) {
    std::string rows;
    for (int level = first; level <= last; ++level) rows += depthRow(level);
    return rows;
}

// Both required children are written even when the depths are empty, so a missing depth is
// reported rather than a missing child element.
std::string terrainRow(int index, const std::string& depths) {
    return fmt::format(R"(<地形 索引="{}" 名称="草原" 探索度="0"><深度表>{}</深度表><战斗物件 水="1-2"/></地形>)",
                       index, depths);
}

std::string terrains(const std::string& rows) { return "<数据>" + rows + "</数据>"; }

const std::string kEveryDepth = depthRows(1, 6);
const std::string kDuplicateTerrain = terrains(terrainRow(0, kEveryDepth) + "\n" + terrainRow(0, kEveryDepth));
// Depths 2 to 6 are absent too, yet the repeat is the error expected, so it has to be noticed
// before the check for missing depths.
const std::string kDuplicateDepth = terrains(terrainRow(0, depthRow(1) + "\n" + depthRow(1)));
const std::string kNoDepth = terrains(terrainRow(0, ""));
const std::string kNoDepthSix = terrains(terrainRow(0, depthRows(1, 5)));
// Complete in itself, which leaves the number of terrains as the one thing to complain about.
const std::string kOneTerrain = terrains(terrainRow(0, kEveryDepth));
// The weights still add up to 1 (0.5 − 0.25 + 0.5 + 0.25), so a check of the sum alone would let
// this row pass; each weight has to be tested on its own.
const std::string kNegativeKind = terrains(terrainRow(
    0, depthRow(1, R"(食物牌概率="0.5" 精华牌概率="-0.25" 回血牌概率="0.5" 回蓝牌概率="0.25")") + depthRows(2, 6)));
const std::string kNoKind = terrains(terrainRow(
    0, depthRows(1, 2) + "\n" + depthRow(3, R"(食物牌概率="0" 精华牌概率="0.0" 回血牌概率="0" 回蓝牌概率="0")")));

// Fourteen attributes, the least a talent needs: index, name, lifespan and eleven growths.
std::string talentRow(int index) {
    return fmt::format(R"(<天赋 索引="{}" 名称="绿" 寿命="1-2" 生命成长="1-1" 蓝量成长="1-1" 攻击成长="1-1" 防御成长="1-1" 智力="1-1" 生命元素="1-1" )"
                       R"(寒冰元素="1-1" 火焰元素="1-1" 雷电元素="1-1" 光明元素="1-1" 黑暗元素="1-1"/>)",
                       index);
}

// Leaves a single gap in the 0 to 20 the reader requires, so the error can name just one index.
std::string talentsWithout(int missing) {
    std::string rows;
    for (int index = 0; index <= 20; ++index)
        if (index != missing) rows += talentRow(index);
    return "<数据>" + rows + "</数据>";
}

const std::string kNoTalent13 = talentsWithout(13);

// All eight talent skills, 0 to 7, so that a fault in the form group is the one thing wrong.
constexpr const char* kEveryTalentSkill =
    R"(<天赋技能><技能 索引="0"/><技能 索引="1"/><技能 索引="2"/><技能 索引="3"/>)"
    R"(<技能 索引="4"/><技能 索引="5"/><技能 索引="6"/><技能 索引="7"/></天赋技能>)";
const std::string kNoMother = std::string("<数据>\n<形态><技能 索引=\"0\"/><技能 索引=\"1\"/></形态>") +
                              kEveryTalentSkill + "</数据>";

// Line numbers in the messages count the line breaks written into the XML, starting from 1. Two
// cases are less plain than they look. A skill without an index reads as 0, so the second such
// skill is reported as a repeat. With three card weights, the reward slides into fifth place,
// where a card kind is expected, and is refused by its name. This list takes c_str() of the
// strings above, so they must stay defined before it in this file.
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
     "表“地形”第 2 行 <深度>：第 5 个属性 奖励=\"1-2\"：应为卡牌种类之一"},
    {"battle object range without a dash", &资源::读取地形, "地形",
     R"(<数据><地形 索引="0" 名称="草原" 探索度="0"><深度表/><战斗物件 水="3"/></地形></数据>)",
     "<战斗物件>：第 1 个属性 水=\"3\"：应为用“-”连接的范围"},
    {"repeated terrain index", &资源::读取地形, "地形", kDuplicateTerrain.c_str(),
     "表“地形”第 2 行 <地形>：地形索引 0 重复出现"},
    {"repeated depth level", &资源::读取地形, "地形", kDuplicateDepth.c_str(), "第 2 行 <深度>：深度 1 重复出现"},
    {"terrain without depth rows", &资源::读取地形, "地形", kNoDepth.c_str(),
     "表“地形”第 1 行 <地形>：地形“草原”缺少深度 1（每个地形需要深度 1 到 6）"},
    {"terrain without the depth past full exploration", &资源::读取地形, "地形", kNoDepthSix.c_str(),
     "<地形>：地形“草原”缺少深度 6"},
    {"a single terrain", &资源::读取地形, "地形", kOneTerrain.c_str(),
     "表“地形”：至少需要 2 个地形（殖民地住在两个地形的交界处），只有 1 个"},
    {"negative card kind weight", &资源::读取地形, "地形", kNegativeKind.c_str(),
     "<深度>：第 3 个属性 精华牌概率=\"-0.25\"：应为一个不小于 0 的小数"},
    {"depth row whose card kinds all weigh 0", &资源::读取地形, "地形", kNoKind.c_str(),
     "表“地形”第 2 行 <深度>：卡牌种类的概率全为 0，抽不出任何一项"},
    {"card table without its type group", &资源::读取翻牌规则, "翻牌",
     R"(<数据><难度表><难度 难度="1" 名称="普通" 概率="1" 奖励倍率="1"/></难度表></数据>)",
     "表“翻牌”：<数据> 至少需要 2 个子元素，只有 1 个"},
    {"card weight that is not a decimal", &资源::读取翻牌规则, "翻牌",
     R"(<数据><难度表><难度 难度="1" 名称="普通" 概率="1" 奖励倍率="1"/></难度表>)"
     R"(<类型表><类型 索引="0" 名称="食物" 倍率="1" 概率="很多"/></类型表></数据>)",
     "第 4 个属性 概率=\"很多\"：应为一个不小于 0 的小数"},
    {"empty difficulty group", &资源::读取翻牌规则, "翻牌",
     "<数据>\n<难度表/><类型表><类型 索引=\"0\" 名称=\"食物\" 倍率=\"1\" 概率=\"1\"/></类型表></数据>",
     "表“翻牌”第 2 行 <难度表>：没有任何卡牌难度，至少需要一行"},
    {"card types that all weigh 0", &资源::读取翻牌规则, "翻牌",
     R"(<数据><难度表><难度 难度="1" 名称="普通" 概率="1" 奖励倍率="1"/></难度表>)"
     R"(<类型表><类型 索引="0" 名称="食物" 倍率="1" 概率="0"/><类型 索引="4" 名称="敌人" 倍率="1" 概率="0"/></类型表></数据>)",
     "<类型表>：卡牌类型的概率全为 0，抽不出任何一项"},
    {"negative reward multiplier", &资源::读取翻牌规则, "翻牌",
     R"(<数据><难度表><难度 难度="1" 名称="普通" 概率="1" 奖励倍率="-1"/></难度表><类型表/></数据>)",
     "<难度>：第 4 个属性 奖励倍率=\"-1\"：应为一个不小于 0 的整数"},
    {"negative card type multiplier", &资源::读取翻牌规则, "翻牌",
     R"(<数据><难度表><难度 难度="1" 名称="普通" 概率="1" 奖励倍率="1"/></难度表>)"
     R"(<类型表><类型 索引="0" 名称="食物" 倍率="-2" 概率="1"/></类型表></数据>)",
     "<类型>：第 3 个属性 倍率=\"-2\"：应为一个不小于 0 的整数"},
    {"unknown skill attribute", &资源::读取史莱姆技能, "技能",
     R"(<数据><形态><技能 索引="0" 威力="3">说明</技能></形态><天赋技能/></数据>)",
     "第 2 个属性 威力=\"3\"：应为技能的字段名"},
    {"two skills without an index", &资源::读取史莱姆技能, "技能",
     "<数据><形态><技能 名称=\"甲\"/>\n<技能 名称=\"乙\"/></形态><天赋技能/></数据>",
     "表“技能”第 2 行 <技能>：技能索引 0 重复出现"},
    {"negative skill factor", &资源::读取史莱姆技能, "技能",
     R"(<数据><形态><技能 索引="0" 伤害倍率="-1.5"/></形态><天赋技能/></数据>)",
     "<技能>：第 2 个属性 伤害倍率=\"-1.5\"：应为一个不小于 0 的小数"},
    {"form group without the mother form", &资源::读取史莱姆技能, "技能", kNoMother.c_str(),
     "表“技能”第 2 行 <形态>：缺少形态技能索引 2（需要索引 0 到 2）"},
    {"empty talent skill group", &资源::读取史莱姆技能, "技能",
     R"(<数据><形态><技能 索引="0"/><技能 索引="1"/><技能 索引="2"/></形态><天赋技能/></数据>)",
     "<天赋技能>：缺少天赋技能索引 0（需要索引 0 到 7）"},
    {"talent with ten growths", &资源::读取天赋生成规则, "天赋",
     R"(<数据><天赋 索引="0" 名称="绿" 寿命="1-2" 生命成长="1-1" 蓝量成长="1-1" 攻击成长="1-1" 防御成长="1-1" 智力="1-1" 生命元素="1-1" 寒冰元素="1-1" 火焰元素="1-1" 雷电元素="1-1" 光明元素="1-1"/></数据>)",
     "至少需要 14 个属性，只有 13 个"},
    {"growth range with a bad bound", &资源::读取天赋生成规则, "天赋",
     R"(<数据><天赋 索引="0" 名称="绿" 寿命="1-2" 生命成长="1-x" 蓝量成长="1-1" 攻击成长="1-1" 防御成长="1-1" 智力="1-1" 生命元素="1-1" 寒冰元素="1-1" 火焰元素="1-1" 雷电元素="1-1" 光明元素="1-1" 黑暗元素="1-1"/></数据>)",
     "第 4 个属性 生命成长=\"1-x\"：应为用“-”连接的范围（两个小数"},
    {"empty talent table", &资源::读取天赋生成规则, "天赋", "<数据/>",
     "表“天赋”：缺少天赋索引 0（需要 0 到 20 共 21 个天赋：七种元素各三阶）"},
    {"talent table missing one index", &资源::读取天赋生成规则, "天赋", kNoTalent13.c_str(),
     "表“天赋”：缺少天赋索引 13"},
    {"repeated talent in a gacha offer", &资源::读取抽卡规则, "抽卡",
     "<数据><卡池 a=\"\" b=\"\" c=\"\" d=\"\"><权重 天赋=\"0\" 概率=\"0.5\"/>\n<权重 天赋=\"0\" 概率=\"0.5\"/></卡池></数据>",
     "第 2 行 <权重>：天赋索引 0 重复出现"},
    {"gacha offer missing its texts", &资源::读取抽卡规则, "抽卡", R"(<数据><卡池 a="1" b="2"/></数据>)",
     "<卡池>：至少需要 3 个属性，只有 2 个"},
    {"empty gacha table", &资源::读取抽卡规则, "抽卡", "<数据/>", "表“抽卡”：没有任何卡池，至少需要一行"},
    {"gacha offer without talents", &资源::读取抽卡规则, "抽卡",
     "<数据><卡池 a=\"1\" b=\"2\" c=\"3\" d=\"4\"><权重 天赋=\"0\" 概率=\"1\"/></卡池>\n"
     "<卡池 a=\"1\" b=\"2\" c=\"3\" d=\"4\"/></数据>",
     "表“抽卡”第 2 行 <卡池>：没有任何天赋，至少需要一行"},
    {"gacha offer whose talents all weigh 0", &资源::读取抽卡规则, "抽卡",
     R"(<数据><卡池 a="" b="" c="" d=""><权重 天赋="0" 概率="0"/><权重 天赋="2" 概率="0"/></卡池></数据>)",
     "<卡池>：天赋的概率全为 0，抽不出任何一项"},
    {"gacha offer whose weights fall short of 1", &资源::读取抽卡规则, "抽卡",
     "<数据>\n<卡池 a=\"\" b=\"\" c=\"\" d=\"\"><权重 天赋=\"0\" 概率=\"0.5\"/><权重 天赋=\"2\" 概率=\"0.25\"/></卡池></数据>",
     "表“抽卡”第 2 行 <卡池>：天赋的概率按表中顺序相加为 0.75，应至少为 1"},
    // 1 in decimals, one step below 1 as a draw adds them.
    {"gacha offer that falls short of 1 in single precision", &资源::读取抽卡规则, "抽卡",
     R"(<数据><卡池 a="" b="" c="" d=""><权重 天赋="0" 概率="0.02"/><权重 天赋="1" 概率="0.78"/><权重 天赋="2" 概率="0.2"/></卡池></数据>)",
     "<卡池>：天赋的概率按表中顺序相加为 0.99999994，应至少为 1"},
    {"negative gacha weight", &资源::读取抽卡规则, "抽卡",
     R"(<数据><卡池 a="" b="" c="" d=""><权重 天赋="0" 概率="-0.5"/></卡池></数据>)",
     "<权重>：第 2 个属性 概率=\"-0.5\"：应为一个不小于 0 的小数"},
    {"enemy count that is not a range", &资源::读取敌人生成规则, "敌人",
     R"(<数据><敌人 索引="0" 最终值="10" 卡池="0" 数量="两个" 等级="1-1" 精华="1-1"/></数据>)",
     "第 4 个属性 数量=\"两个\"：应为用“-”连接的范围"},
    {"empty enemy table", &资源::读取敌人生成规则, "敌人", "<数据/>", "表“敌人”：没有任何敌人规则，至少需要一行"},
    {"enemy rules not keyed in row order", &资源::读取敌人生成规则, "敌人",
     "<数据><敌人 索引=\"0\" 最终值=\"10\" 卡池=\"0\" 数量=\"1-1\" 等级=\"1-1\" 精华=\"1-1\"/>\n"
     "<敌人 索引=\"2\" 最终值=\"20\" 卡池=\"0\" 数量=\"1-1\" 等级=\"1-1\" 精华=\"1-1\"/></数据>",
     "表“敌人”第 2 行 <敌人>：第 1 个属性 索引=\"2\"：应为索引 1（敌人规则按行的顺序从 0 起编号）"},
};

// Setting up still loads the fixture tables, but failureOf discards that manager and starts each
// case from an empty one.
class 读表错误Test : public 规则测试 {};

TEST_F(读表错误Test, EveryBrokenTableNamesTableRowAttributeAndExpectation) {
    // An expectation rather than an assertion, so one wrong message does not hide the cases after
    // it.
    for (const BrokenTable& c : kCases) EXPECT_THAT(failureOf(c), HasSubstr(c.message)) << c.what;
}

// The card draws leave what lies above the total undrawn, so a zero weight
// and weights short of 1 are the table's own choice, not a mistake. A gacha
// draw that found nothing would make no slime, so an offer must reach 1; a
// zero weight and a total above 1 (the last talents drawn less) still load.
TEST_F(读表错误Test, ZeroAndShortWeightsLoadAsWritten) {
    // Both readers fill this one manager. No talent table is read and the cross-check is not run,
    // so the offer below may name talents that are not there.
    资源& r = emptyResources();
    r.读取翻牌规则(XmlTable("翻牌", R"(<数据>
        <难度表><难度 难度="1" 名称="普通" 概率="0.3" 奖励倍率="0"/><难度 难度="2" 名称="稀有" 概率="0" 奖励倍率="2"/></难度表>
        <类型表><类型 索引="0" 名称="宝石" 倍率="0" 概率="0.5"/></类型表></数据>)"));
    // The running sum is 0, 0.7, then 1.2, which reaches the required 1. Draws below 1 leave
    // talent 3 with 0.3 of its 0.5.
    r.读取抽卡规则(XmlTable("抽卡", R"(<数据><卡池 a="" b="" c="" d="">
        <权重 天赋="0" 概率="0"/><权重 天赋="2" 概率="0.7"/><权重 天赋="3" 概率="0.5"/></卡池></数据>)"));
    // Compared exactly: weights must arrive as written, not scaled up to make a total of 1.
    EXPECT_EQ(r.卡牌难度字典.at(1)->概率, 0.3f);
    EXPECT_EQ(r.卡牌难度字典.at(1)->奖励倍率, 0);
    EXPECT_EQ(r.卡牌难度字典.at(2)->概率, 0.0f);
    EXPECT_EQ(r.卡牌类型字典.at(0)->概率, 0.5f);
    // The entry that weighs 0 has to stay in the offer and not be skipped on reading.
    EXPECT_EQ(r.ckDic.at(0).dic, (OrderedMap<int, float>{{0, 0.0f}, {2, 0.7f}, {3, 0.5f}}));
}

// The fixture tables hold together; each case breaks one reference into another table.
TEST_F(读表错误Test, ARowNamingAMissingRowOfAnotherTableStopsLoading) {
    struct Case {
        const char* what;
        // Damages the loaded tables in memory, so the readers' own checks are already past and the
        // cross-check alone has to find the fault.
        std::function<void(资源&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"an enemy rule's gacha offer", [](资源& r) { r.敌人生成规则字典.at(0).卡池 = 99; },
         "表“敌人”索引 0 的属性 卡池=\"99\"：表“抽卡”中没有这个卡池"},
        {"a gacha offer's talent", [](资源& r) { r.ckDic.at(0).dic.insert(99, 0.1f); },
         "表“抽卡”卡池 0 的天赋索引 99：表“天赋”中没有这个天赋"},
    };
    for (const Case& c : cases) {
        // Loaded anew for every case; otherwise the damage from the previous one would still be
        // there and could be reported first.
        载入表(GELHOLD_TEST_FIXTURES);
        资源& r = 资源::单例();
        // Shows that the tables pass before the damage, so the error that follows comes from it.
        EXPECT_NO_THROW(r.检查表间引用()) << c.what;
        c.breakIt(r);
        try {
            r.检查表间引用();
            // Reached when the check finds nothing. It records a failure without leaving the loop,
            // so the remaining case still runs.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TableError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what;
        }
    }
}

TEST_F(读表错误Test, MissingTableStopsLoadingWithItsPath) {
    try {
        // The two literals join into one path, to a directory where the terrain table cannot be
        // found.
        载入表(GELHOLD_TEST_FIXTURES "/csv");
        FAIL() << "a directory without tables must not load";
    } catch (const std::runtime_error& e) {
        // The error is caught as a plain runtime_error, since here a resource is absent and no
        // table row is at fault. It must name the resource that was looked for.
        EXPECT_THAT(e.what(), HasSubstr("找不到资源“xml/地形”"));
    }
}

}  // namespace
}  // namespace gelhold
