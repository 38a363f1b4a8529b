/*
 * Looks for table rows that load but can never take effect, or that would show stray text, and
 * returns one message per finding. 表格警告 passes a single list through three read-only checks over
 * the tables in 资源, which must be loaded by then. Weighted draws are tested by running the game's
 * own draw function rather than a copy of its logic, so the warnings follow the game's behaviour.
 * An empty list means that none of the checks found anything.
 */
#include "表格警告.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "model/ckgz.h"
#include "model/加权抽取.h"
#include "model/卡牌类型.h"
#include "model/卡牌难度.h"
#include "model/地形属性.h"
#include "model/天赋生成规则.h"
#include "model/技能.h"
#include "model/敌人生成规则.h"
#include "model/资源.h"

namespace gelhold {

namespace {

template <class Map, class WeightOf, class NameOf>
void checkDraw(std::vector<std::string>& out, const std::string& where, const Map& map, WeightOf weightOf,
               NameOf nameOf) {
    // Added up in float and in map order, because rounding depends on both; a double could show a
    // total of 1 where single precision falls short.
    float sum = 0;
    for (const auto& entry : map) sum += weightOf(entry.second);
    // The game's own draw, with the largest roll it can make.
    const auto* last = 加权抽取(map, 1.0f, weightOf);
    if (last == nullptr) {
        out.push_back(fmt::format("{}: the weights add up to {:.9g} in single precision; a roll above that draws "
                                  "nothing",
                                  where, sum));
        return;
    }
    // Sums of a few decimals land a rounding step or two above 1; that is harmless.
    if (sum <= 1.00001f) return;
    std::vector<std::string> never;
    bool after = false;
    // The flag is set after the test, so the row that was reached is not listed itself. Weights
    // 0.6, 0.5 and 0.2 pass 1 at the second row, which leaves the third as never drawn. Rows of
    // weight 0 are left out, since they are not meant to come up. The address comparison needs the
    // entries taken by reference.
    for (const auto& entry : map) {
        if (after && weightOf(entry.second) > 0) never.push_back(nameOf(entry));
        if (&entry == last) after = true;
    }
    out.push_back(fmt::format("{}: the weights add up to {:.9g}; the draw reaches 1 at {}{}", where, sum,
                              nameOf(*last),
                              never.empty() ? "" : fmt::format(", and {} never drawn", fmt::join(never, ", "))));
}

void checkDraws(std::vector<std::string>& out, const 资源& r) {
    checkDraw(out, "翻牌 card difficulties", r.卡牌难度字典, [](const auto& d) { return d->概率; },
              [](const auto& e) { return e.second->名称; });
    checkDraw(out, "翻牌 card types", r.卡牌类型字典, [](const auto& t) { return t->概率; },
              [](const auto& e) { return e.second->名称; });
    // Every depth level of a terrain has its own set of weights, so each is checked alone and
    // named by its level.
    for (const auto& [key, terrain] : r.地形字典)
        for (const auto& [level, depth] : terrain->地形深入程度)
            checkDraw(out, fmt::format("地形 {} depth {} card kinds", terrain->名称, level), depth.卡牌类型概率,
                      [](float w) { return w; }, [](const auto& e) { return e.first; });
    for (const auto& [id, offer] : r.ckDic)
        checkDraw(out, fmt::format("抽卡 offer {} talents", id), offer.dic, [](float w) { return w; },
                  [](const auto& e) { return fmt::format("talent {}", e.first); });
}

void checkEnemyRules(std::vector<std::string>& out, const 资源& r) {
    // The rule with the highest 敌人最终值 so far. With 10, 30, 20, 40 in map order, 20 is reported as
    // shadowed by 30, and 40 becomes the new widest. An equal value is reported too, as it adds
    // nothing to the range.
    const 敌人生成规则* widest = nullptr;
    for (const auto& [key, rule] : r.敌人生成规则字典) {
        if (widest != nullptr && rule.敌人最终值 <= widest->敌人最终值)
            out.push_back(fmt::format("敌人 rule {} (敌人最终值 {}) is never picked: rule {} before it takes every "
                                      "value up to {}",
                                      key, rule.敌人最终值, widest->索引, widest->敌人最终值));
        else
            widest = &rule;
    }
}

void checkSkillTexts(std::vector<std::string>& out, const 资源& r) {
    for (const auto& [group, skills] : r.技能字典)
        for (const auto& [key, skill] : skills) {
            // The text as the detail page shows it, every placeholder filled.
            std::string latin;
            // Works byte by byte: in UTF-8 the bytes of a Chinese character all lie above the
            // ASCII range, so they cannot pass for letters. Letters from separate places are
            // joined into one string.
            for (char c : skill->技能介绍(10.0f))
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) latin += c;
            if (!latin.empty())
                out.push_back(fmt::format("技能 group {} skill {} {}: the description shows the Latin letters \"{}\"",
                                          group, key, skill->名称, latin));
        }
}

}  // namespace

std::vector<std::string> 表格警告() {
    const 资源& r = 资源::单例();
    std::vector<std::string> out;
    checkDraws(out, r);
    checkEnemyRules(out, r);
    checkSkillTexts(out, r);
    return out;
}

}  // namespace gelhold
