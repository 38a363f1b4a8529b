/*
 * Loads the six game data tables into keyed dictionaries and then opens the save data that is
 * built on them. Each table has a loader without arguments, which fetches the XML by name, and an
 * overload that turns the rows into records and checks them within that one table. References from
 * one table to another are checked only after all six are in. A problem is reported at the
 * attribute, row or table it was found in, so bad data ends start-up. The helpers at the top hold
 * the checks that several loaders share.
 */
#include "model/资源.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "framework/storage/XmlTable.h"
#include "framework/utilities/方法.h"
#include "model/卡牌类型.h"
#include "model/卡牌难度.h"
#include "model/地形属性.h"
#include "model/天赋生成规则.h"
#include "model/存档.h"
#include "model/技能.h"

namespace gelhold {

namespace {

// The keys the rules look up, so that a table without them stops start-up
// here rather than a game later on. The colony lives where two terrains meet;
// migration stops raising a terrain at 1, but its last single-precision step
// lands just above, at depth 6.
constexpr std::size_t kLeastTerrains = 2;
constexpr int kDeepestLevel = 6;
// Seven elements in three tiers.
constexpr int kLastTalent = 20;
// Undifferentiated, warrior, mother; one talent skill per element and the rainbow skill.
constexpr int kLastFormSkill = 2;
constexpr int kLastTalentSkill = 7;

// Adds a row under its key; a key seen before stops loading.
template <class K, class V>
void addUnique(OrderedMap<K, V>& map, K key, V value, const XmlRow& row, std::string_view keyName) {
    // The key is passed by copy, so it is still there for the message after the insert has been
    // refused; the entry already in the map stays as it was.
    if (!map.insert(key, std::move(value))) row.fail(fmt::format("{} {} 重复出现", keyName, key));
}

// Every key from first to last must be there; `fail` reports the first missing one.
template <class V, class Fail>
void requireKeys(const OrderedMap<int, V>& map, int first, int last, Fail fail) {
    // Keys outside first to last are let through: a seventh depth level beside 1 to 6 is no error,
    // a gap at 4 is.
    for (int key = first; key <= last; ++key)
        if (!map.contains(key)) fail(key);
}

std::string noneOf(std::string_view what) { return fmt::format("没有任何{}，至少需要一行", what); }

// A weighted draw over nothing, or over weights that are all 0, never yields
// anything: the group is as good as empty. Weights stay as written.
template <class Map, class WeightOf>
void requireSomethingToDraw(const Map& map, WeightOf weightOf, const XmlRow& group, std::string_view what) {
    // Emptiness has to be tested first: none_of is true for an empty range, so an empty group
    // would otherwise be reported as one whose weights are all 0.
    if (map.empty()) group.fail(noneOf(what));
    if (std::none_of(map.begin(), map.end(), [&](const auto& entry) { return weightOf(entry.second) > 0; }))
        group.fail(fmt::format("{}的概率全为 0，抽不出任何一项", what));
}

float weightItself(float weight) { return weight; }

// A draw adds the weights in table order in single precision and takes the
// first talent whose running sum reaches its roll of [0, 1]; an offer whose
// sum falls short of 1 could take a price and make no slime.
void requireWholeOffer(const OrderedMap<int, float>& weights, const XmlRow& offer) {
    // The sum must stay a float and follow the table's order, or it could differ from the draw's
    // in the last digits and pass an offer that falls short there. Weights of 0.5, 0.25 and 0.25
    // give 1 and pass; 0.5 and 0.25 give 0.75 and are refused. A sum above 1 is accepted.
    float sum = 0;
    for (const auto& [talent, weight] : weights) sum += weight;
    if (sum < 1)
        offer.fail(fmt::format("天赋的概率按表中顺序相加为 {:.9g}，应至少为 1（否则一次抽卡可能抽不出天赋）", sum));
}

void readDepthLevels(地形属性& terrain, const XmlRow& group) {
    for (const XmlRow& row : group.children()) {
        地形深入程度 depth;
        const int level = row.attribute(0).asInt();
        // Attributes 1 to 4 are weights whose own names are the keys, so their order among
        // themselves is free as long as each name is one of 卡牌种类. The level before them and the
        // two ranges after them are taken by position.
        for (std::size_t i = 1; i <= 4; ++i) {
            const XmlAttribute weight = row.attribute(i);
            if (std::find(卡牌种类.begin(), 卡牌种类.end(), weight.name()) == 卡牌种类.end())
                weight.fail(fmt::format("卡牌种类之一：{}", fmt::join(卡牌种类, "、")));
            addUnique(depth.卡牌类型概率, std::string(weight.name()), weight.asNonNegativeFloat(), row, "卡牌种类");
        }
        requireSomethingToDraw(depth.卡牌类型概率, weightItself, row, "卡牌种类");
        depth.奖励值范围 = row.attribute(5).asIntRange();
        depth.敌人值范围 = row.attribute(6).asIntRange();
        addUnique(terrain.地形深入程度, level, std::move(depth), row, "深度");
    }
}

void requireEveryDepth(const 地形属性& terrain, const XmlRow& row) {
    requireKeys(terrain.地形深入程度, 1, kDeepestLevel, [&](int level) {
        row.fail(fmt::format("地形“{}”缺少深度 {}（每个地形需要深度 1 到 {}）", terrain.名称, level, kDeepestLevel));
    });
}

void readBattleObjects(地形属性& terrain, const XmlRow& row) {
    // The key is the attribute's place in the row, from 0, and its name is not looked at:
    // reordering the attributes in the table changes which object each range belongs to. Both maps
    // get the same keys, and as the number only rises, no insert can meet a duplicate.
    int kind = 0;
    for (const XmlAttribute& attribute : row.attributes()) {
        const Range<int> count = attribute.asIntRange();
        terrain.影响战斗属性最小值.insert(kind, count.lower);
        terrain.影响战斗属性最大值.insert(kind, count.upper);
        ++kind;
    }
}

// Sets the skill field that the attribute names, converted to that field's type.
// No skill number means anything below 0: keys are looked up from 0, and the
// rest are factors, costs and lifespans.
void applySkillAttribute(技能& skill, const XmlAttribute& attribute) {
    bool known = false;
    技能::各字段(skill, [&](std::string_view field, auto& value) {
        // This return leaves only the call for one field; the walk goes on to the next until a
        // name matches.
        if (field != attribute.name()) return;
        using T = std::decay_t<decltype(value)>;
        // The conversion follows the type of the member, so a new int or float field needs no
        // change here, while a field of another type is assigned from a string.
        if constexpr (std::is_same_v<T, int>)
            value = attribute.asNonNegativeInt();
        else if constexpr (std::is_same_v<T, float>)
            value = attribute.asNonNegativeFloat();
        else
            value = std::string(attribute.value());
        known = true;
    });
    if (!known)
        attribute.fail("技能的字段名：类别、索引、名称、介绍、寿命、攻防血、耗蓝倍率、恢复倍率、"
                       "降攻倍率、伤害倍率、增防倍率、治疗倍率或耗蓝");
}

}  // namespace

资源::资源() = default;
资源::~资源() = default;

// Gives the current slot by reference, so callers need no null check; with no save data, or no
// slot chosen in it, it throws instead. The type is written with gelhold:: because this method
// hides it by having the same name.
gelhold::玩家& 资源::玩家() {
    gelhold::玩家* slot = 存档数据 ? 存档数据->当前存档() : nullptr;
    if (slot == nullptr) throw std::logic_error("还没有打开任何存档");
    return *slot;
}

void 资源::初始化资源() {
    读取数据表();
    // Last: a new save data builds a slot, which needs the tables.
    存档数据 = 存档::读取存档();
}

// The loaders do not depend on each other, so their order decides only which bad table is reported
// first; the cross-check must follow them all. They add to the dictionaries without emptying them,
// so running this again over filled ones stops at the first terrain as a duplicate.
void 资源::读取数据表() {
    读取地形();
    读取翻牌规则();
    读取史莱姆技能();
    读取天赋生成规则();
    读取抽卡规则();
    读取敌人生成规则();
    检查表间引用();
}

void 资源::检查表间引用() const {
    // Offers are keyed by row from 0, so with 3 offers a rule may name 0, 1 or 2, and a 3 is
    // refused.
    for (const auto& [key, rule] : 敌人生成规则字典)
        if (!ckDic.contains(rule.卡池))
            throw TableError(fmt::format("表“敌人”索引 {} 的属性 卡池=\"{}\"：表“抽卡”中没有这个卡池（卡池按行从 0 编号，共 {} 个）",
                                         key, rule.卡池, ckDic.size()));
    // The weight plays no part: a talent listed with weight 0 must exist as well.
    for (const auto& [id, offer] : ckDic)
        for (const auto& [talent, weight] : offer.dic)
            if (!天赋生成规则字典.contains(talent))
                throw TableError(fmt::format("表“抽卡”卡池 {} 的天赋索引 {}：表“天赋”中没有这个天赋", id, talent));
}

void 资源::读取地形() { 读取地形(方法::单例().读取xml("地形")); }
void 资源::读取翻牌规则() { 读取翻牌规则(方法::单例().读取xml("翻牌")); }
void 资源::读取史莱姆技能() { 读取史莱姆技能(方法::单例().读取xml("技能")); }
void 资源::读取天赋生成规则() { 读取天赋生成规则(方法::单例().读取xml("天赋")); }
void 资源::读取抽卡规则() { 读取抽卡规则(方法::单例().读取xml("抽卡")); }
void 资源::读取敌人生成规则() { 读取敌人生成规则(方法::单例().读取xml("敌人")); }

void 资源::读取地形(const XmlTable& table) {
    for (const XmlRow& row : table.rows()) {
        auto terrain = std::make_shared<地形属性>(row.attribute(0).asInt(), std::string(row.attribute(1).value()),
                                                  row.attribute(2).asFloat());
        readDepthLevels(*terrain, row.child(0));
        readBattleObjects(*terrain, row.child(1));
        requireEveryDepth(*terrain, row);
        // Copied out before the call, since arguments may be evaluated in either order and the
        // move could empty the pointer before the index is read from it.
        const int index = terrain->索引;
        addUnique(地形字典, index, std::move(terrain), row, "地形索引");
    }
    if (地形字典.size() < kLeastTerrains)
        table.fail(fmt::format("至少需要 {} 个地形（殖民地住在两个地形的交界处），只有 {} 个", kLeastTerrains,
                               地形字典.size()));
}

void 资源::读取翻牌规则(const XmlTable& table) {
    for (const XmlRow& row : table.row(0).children()) {
        auto difficulty = std::make_shared<卡牌难度>();
        difficulty->难度 = row.attribute(0).asInt();
        difficulty->名称 = row.attribute(1).value();
        difficulty->概率 = row.attribute(2).asNonNegativeFloat();
        difficulty->奖励倍率 = row.attribute(3).asNonNegativeInt();
        const int key = difficulty->难度;
        // The map and the value must agree on V for the template to be deduced, so the pointer is
        // converted to one to const by hand.
        addUnique(卡牌难度字典, key, std::shared_ptr<const 卡牌难度>(std::move(difficulty)), row, "难度");
    }
    requireSomethingToDraw(卡牌难度字典, [](const auto& d) { return d->概率; }, table.row(0), "卡牌难度");
    for (const XmlRow& row : table.row(1).children()) {
        auto type = std::make_shared<卡牌类型>();
        type->索引 = row.attribute(0).asInt();
        type->名称 = row.attribute(1).value();
        type->倍率 = row.attribute(2).asNonNegativeInt();
        type->概率 = row.attribute(3).asNonNegativeFloat();
        const int key = type->索引;
        addUnique(卡牌类型字典, key, std::shared_ptr<const 卡牌类型>(std::move(type)), row, "卡牌类型索引");
    }
    requireSomethingToDraw(卡牌类型字典, [](const auto& t) { return t->概率; }, table.row(1), "卡牌类型");
}

void 资源::读取史莱姆技能(const XmlTable& table) {
    struct GroupKeys {
        int last;
        const char* what;
    };
    constexpr std::array<GroupKeys, 2> groups{{{kLastFormSkill, "形态技能"}, {kLastTalentSkill, "天赋技能"}}};
    for (int g = 0; g <= 1; ++g) {
        auto& group = 技能字典[g];
        const XmlRow& groupRow = table.row(static_cast<std::size_t>(g));
        for (const XmlRow& row : groupRow.children()) {
            auto skill = std::make_shared<技能>(0);
            // Set before the attributes are applied, so that an attribute named 介绍 replaces the
            // inner text.
            skill->介绍 = row.innerText();
            for (const XmlAttribute& attribute : row.attributes()) applySkillAttribute(*skill, attribute);
            // Read only now, as the index is itself one of the attributes applied above and may
            // stand anywhere among them.
            const int key = skill->索引;
            addUnique(group, key, std::shared_ptr<const 技能>(std::move(skill)), row, "技能索引");
        }
        const GroupKeys& keys = groups[static_cast<std::size_t>(g)];
        requireKeys(group, 0, keys.last, [&](int key) {
            groupRow.fail(fmt::format("缺少{}索引 {}（需要索引 0 到 {}）", keys.what, key, keys.last));
        });
    }
}

void 资源::读取天赋生成规则(const XmlTable& table) {
    for (const XmlRow& row : table.rows()) {
        auto rule = std::make_shared<天赋生成规则>();
        rule->索引 = row.attribute(0).asInt();
        rule->名称 = row.attribute(1).value();
        const Range<int> lifespan = row.attribute(2).asIntRange();
        rule->寿命1 = lifespan.lower;
        rule->寿命2 = lifespan.upper;
        // Eleven growths stand at attributes 3 to 13 and match names 0 to 10: attribute 5 must
        // carry 天赋成长名称[2]. A growth out of place is refused rather than sorted, so the list has
        // the same order in every rule.
        for (std::size_t i = 3; i <= 13; ++i) {
            const XmlAttribute growth = row.attribute(i);
            if (const char* expected = 天赋成长名称[i - 3]; growth.name() != expected)
                growth.fail(fmt::format("成长 {}（天赋的成长按此顺序：{}）", expected, fmt::join(天赋成长名称, "、")));
            const Range<float> range = growth.asFloatRange();
            rule->天赋成长列表.emplace_back(std::string(growth.name()), range.lower, range.upper);
        }
        const int key = rule->索引;
        addUnique(天赋生成规则字典, key, std::shared_ptr<const 天赋生成规则>(std::move(rule)), row, "天赋索引");
    }
    requireKeys(天赋生成规则字典, 0, kLastTalent, [&](int key) {
        table.fail(fmt::format("缺少天赋索引 {}（需要 0 到 {} 共 {} 个天赋：七种元素各三阶）", key, kLastTalent,
                               kLastTalent + 1));
    });
}

void 资源::读取抽卡规则(const XmlTable& table) {
    int counter = 0;
    for (const XmlRow& row : table.rows()) {
        ckgz offer;
        offer.id = counter;
        offer.a = row.attribute(0).value();
        offer.b = row.attribute(1).value();
        offer.c = row.attribute(2).value();
        offer.d = row.attribute(3).value();
        for (const XmlRow& entry : row.children())
            addUnique(offer.dic, entry.attribute(0).asInt(), entry.attribute(1).asNonNegativeFloat(), entry,
                      "天赋索引");
        // Comes before the sum check, which would also refuse an empty or all-zero offer, but only
        // with a total of 0 and not the actual cause.
        requireSomethingToDraw(offer.dic, weightItself, row, "天赋");
        requireWholeOffer(offer.dic, row);
        ckDic.insert(counter, std::move(offer));
        ++counter;
    }
    if (ckDic.empty()) table.fail(noneOf("卡池"));
}

void 资源::读取敌人生成规则(const XmlTable& table) {
    for (const XmlRow& row : table.rows()) {
        敌人生成规则 rule;
        rule.索引 = row.attribute(0).asInt();
        // An enemy value above every rule falls to the rule keyed (count − 1).
        if (rule.索引 != static_cast<int>(敌人生成规则字典.size()))
            row.attribute(0).fail(fmt::format("索引 {}（敌人规则按行的顺序从 0 起编号）", 敌人生成规则字典.size()));
        rule.敌人最终值 = row.attribute(1).asInt();
        rule.卡池 = row.attribute(2).asInt();
        const Range<int> count = row.attribute(3).asIntRange();
        const Range<int> level = row.attribute(4).asIntRange();
        const Range<int> reward = row.attribute(5).asIntRange();
        rule.数量范围1 = count.lower;
        rule.数量范围2 = count.upper;
        rule.等级范围1 = level.lower;
        rule.等级范围2 = level.upper;
        rule.精华奖励1 = reward.lower;
        rule.精华奖励2 = reward.upper;
        const int key = rule.索引;
        敌人生成规则字典.insert(key, std::move(rule));
    }
    if (敌人生成规则字典.empty()) table.fail(noneOf("敌人规则"));
}

}  // namespace gelhold
