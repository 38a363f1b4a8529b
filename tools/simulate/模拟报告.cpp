/*
 * Turns the results of a run into the text report. The warnings and the slime table are printed
 * straight from the result; the day table takes means over the colonies alive on each report day;
 * and add() sums all colony records once into a Totals that the card, enemy and battle sections
 * share. Nothing is simulated here, but the enemy section looks up card type names in 资源, so the
 * tables must still be loaded when the report is printed.
 */
#include "模拟报告.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <fmt/ranges.h>

#include "model/卡牌类型.h"
#include "model/资源.h"

namespace gelhold {

namespace {

using 种类 = 翻牌结果::种类;

double percent(long long part, long long whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }
double ratio(long long part, long long whole) { return whole == 0 ? 0.0 : static_cast<double>(part) / whole; }

void printWarnings(std::ostream& os, const std::vector<std::string>& warnings) {
    fmt::print(os, "Table warnings: {}\n", warnings.empty() ? "none" : std::to_string(warnings.size()));
    for (const std::string& w : warnings) fmt::print(os, "  {}\n", w);
}

void printSlimes(std::ostream& os, const 模拟设置& settings, const std::vector<一级史莱姆>& slimes) {
    fmt::print(os, "\nLevel-1 slimes of ten equal talents (mean, min-max over {} slimes each):\n",
               settings.史莱姆样本);
    fmt::print(os, "  {:<3}{:<10}{:<6}{:>18}{:>18}{:>16}{:>16}{:>16}{:>18}  skill, mana cost\n", "", "talent",
               "colour", "health", "mana", "attack", "defence", "element", "lifespan");
    for (const 一级史莱姆& s : slimes) {
        std::string line = fmt::format("  {:<3}{:<10}{:<6}", s.天赋索引, s.天赋名称, s.颜色);
        for (std::size_t k = 0; k < s.属性.size(); ++k) {
            const 取值范围& r = s.属性[k];
            // With the two spaces before each cell, widths 16 and 14 fill the header's columns of
            // 18 (health, mana and lifespan, k = 0, 1 and 5) and 16 (the others). Change both
            // together.
            const int width = k < 2 || k == 5 ? 16 : 14;
            // The inner format makes one string of mean and range, so that the padding applies to
            // the cell as a whole.
            line += fmt::format("  {:>{}}", fmt::format("{:.1f} {}-{}", r.平均, r.最小, r.最大), width);
        }
        fmt::print(os, "{}  {}, {}\n", line, s.技能名称, s.技能耗蓝);
    }
}

// Means over the colonies still alive on one day.
struct DayMeans {
    int alive = 0;
    // Sums while meansOn walks the colonies, means only after its final division.
    double slimes = 0, food = 0, cap = 0, essence = 0, gems = 0, degree = 0, depth = 0;
    // Colonies living in each terrain; these stay counts and are not divided by alive.
    std::map<std::string, int> terrains;
};

DayMeans meansOn(const std::vector<殖民地记录>& colonies, int day) {
    DayMeans m;
    for (const 殖民地记录& c : colonies) {
        // A colony with no entry for the day counts as dead and stays out of the divisor: with 10
        // and 20 slimes in two colonies and no entry in a third, the mean is 15, not 10.
        const auto found = c.报告日状况.find(day);
        if (found == c.报告日状况.end()) continue;
        const 当日状况& s = found->second;
        ++m.alive;
        m.slimes += s.史莱姆数;
        m.food += s.食物;
        m.cap += s.食物上限;
        m.essence += s.精华;
        m.gems += s.宝石;
        m.degree += s.探索度;
        m.depth += s.深度;
        m.terrains[s.所在地形] += 1;
    }
    // With nobody alive the sums stay 0 rather than becoming 0 / 0.
    if (m.alive > 0)
        for (double* v : {&m.slimes, &m.food, &m.cap, &m.essence, &m.gems, &m.degree, &m.depth}) *v /= m.alive;
    return m;
}

std::string commonest(const std::map<std::string, int>& counts, int total) {
    // On an empty map max_element returns end(), which must not be dereferenced.
    if (counts.empty()) return "-";
    // Among equal counts the first wins, which in a map is the name that sorts first. Counts of 3
    // and 1 with a total of 4 print the first name with 75%.
    const auto top = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    return fmt::format("{} {:.0f}%", top->first, percent(top->second, total));
}

void printDays(std::ostream& os, const 模拟设置& settings, const std::vector<殖民地记录>& colonies) {
    fmt::print(os,
               "\n{} colonies over {} days. The player turns the ten cards in order, then migrates to the terrain "
               "the colony lives in;\nit takes every reward, fights every enemy (below) and has nothing to spend "
               "essence or gems on yet (no team or gacha screen); no videos, no gift codes.\n",
               colonies.size(), settings.天数);
    fmt::print(os, "  {:>5}{:>8}{:>8}{:>9}{:>9}{:>10}{:>7}  {:<14}{:>8}{:>7}\n", "day", "alive", "slimes", "food",
               "cap", "essence", "gems", "lives in", "degree", "depth");
    for (int day : 报告日(settings.天数)) {
        const DayMeans m = meansOn(colonies, day);
        // The share is taken of all colonies, while the means beside it cover the living only:
        // with 3 of 4 alive the row says 75% and averages three.
        const double alive = percent(m.alive, static_cast<long long>(colonies.size()));
        // The row ends after its 0%, because zeros in the other columns would read as measured
        // means.
        if (m.alive == 0) {
            fmt::print(os, "  {:>5}{:>7.0f}%\n", day, alive);
            continue;
        }
        // The percent sign takes one place, hence width 7 under the header's 8.
        fmt::print(os, "  {:>5}{:>7.0f}%{:>8.1f}{:>9.0f}{:>9.0f}{:>10.0f}{:>7.1f}  {:<14}{:>8.3f}{:>7.2f}\n", day,
                   alive, m.slimes, m.food, m.cap, m.essence,
                   m.gems, commonest(m.terrains, m.alive), m.degree, m.depth);
    }
}

// Totals over every colony.
struct Totals {
    long long actions = 0, migrations = 0, hungry = 0, left = 0, born = 0;
    long long battles = 0, won = 0, lost = 0, cut = 0, fallen = 0, battleEssence = 0, battleFrames = 0;
    // How often each kind was turned, and the summed amounts those cards brought.
    std::map<种类, long long> cards, amounts;
    std::map<int, long long> enemyTypes, enemyRules;
    long long enemySum = 0;
    // Empty until a colony with enemies is added, so that no made-up starting value can end up as
    // the lowest or highest.
    std::optional<int> enemyLow, enemyHigh;
    // Counts the cards of every kind, enemy and nothing included, and so is the base of the share
    // column.
    long long cardsTurned() const {
        long long n = 0;
        for (const auto& [kind, count] : cards) n += count;
        return n;
    }
    // at() throws on a missing key and operator[] is not available in a const method, so a kind
    // that was never turned is answered with 0 here.
    long long cardsOf(种类 kind) const { return cards.count(kind) ? cards.at(kind) : 0; }
    long long amountOf(种类 kind) const { return amounts.count(kind) ? amounts.at(kind) : 0; }
};

Totals add(const std::vector<殖民地记录>& colonies) {
    Totals t;
    for (const 殖民地记录& c : colonies) {
        t.actions += c.行动次数;
        t.migrations += c.迁徙次数;
        t.hungry += c.饥饿天数;
        t.left += c.离队;
        t.born += c.新成员;
        t.battles += c.战斗;
        t.won += c.胜利;
        t.lost += c.失败;
        t.cut += c.中止;
        t.fallen += c.阵亡;
        t.battleEssence += c.战斗精华;
        t.battleFrames += c.战斗帧数;
        for (const auto& [kind, n] : c.翻牌次数) t.cards[kind] += n;
        for (const auto& [kind, n] : c.翻牌数量) t.amounts[kind] += n;
        for (const auto& [type, n] : c.敌人牌类型) t.enemyTypes[type] += n;
        for (const auto& [rule, n] : c.敌人规则) t.enemyRules[rule] += n;
        // A colony with no enemy rule on record has met no value to compare, so its bounds must
        // not enter the range.
        if (!c.敌人规则.empty()) {
            t.enemySum += c.敌人值总和;
            // value_or lets the first such colony compare with itself: lows of 5 and then 3 give
            // 5, then 3.
            t.enemyLow = std::min(t.enemyLow.value_or(c.敌人值最小), c.敌人值最小);
            t.enemyHigh = std::max(t.enemyHigh.value_or(c.敌人值最大), c.敌人值最大);
        }
    }
    return t;
}

void printCards(std::ostream& os, const Totals& t, long long colonies) {
    const long long turned = t.cardsTurned();
    fmt::print(os,
               "\nPer colony: {:.1f} cards turned, {:.1f} migrations, {:.1f} hungry days, {:.2f} slimes gone "
               "(old age), {:.2f} born\n",
               ratio(turned, colonies), ratio(t.migrations, colonies), ratio(t.hungry, colonies),
               ratio(t.left, colonies), ratio(t.born, colonies));
    fmt::print(os, "  {:<14}{:>8}{:>12}{:>10}\n", "card", "share", "per card", "per day");
    // A fixed list rather than the keys of the map, so the order holds and a kind nobody turned
    // still gets its row at 0.0%.
    constexpr std::array<std::pair<种类, const char*>, 7> rows{{{种类::宝石, "gems"},
                                                                {种类::食物, "food"},
                                                                {种类::精华, "essence"},
                                                                {种类::回血, "health pool"},
                                                                {种类::回蓝, "mana pool"},
                                                                {种类::敌人, "enemy"},
                                                                {种类::无, "nothing"}}};
    for (const auto& [kind, name] : rows) {
        const long long n = t.cardsOf(kind);
        const long long amount = t.amountOf(kind);
        // These two rows show a share only. For the others, "per card" divides by the cards of
        // that kind and "per day" by the actions of all colonies: 60 food from 4 cards in 30
        // actions prints 15.0 and 2.00.
        if (kind == 种类::敌人 || kind == 种类::无)
            fmt::print(os, "  {:<14}{:>7.1f}%\n", name, percent(n, turned));
        else
            fmt::print(os, "  {:<14}{:>7.1f}%{:>12.1f}{:>10.2f}\n", name, percent(n, turned), ratio(amount, n),
                       ratio(amount, t.actions));
    }
}

void printEnemies(std::ostream& os, const Totals& t, long long colonies) {
    fmt::print(os, "\nEnemy cards:\n");
    const long long n = t.cardsOf(种类::敌人);
    // Returning here also keeps the bounds below from being read while they are empty.
    if (n == 0) {
        fmt::print(os, "  none met\n");
        return;
    }
    // The bounds are set by add() only for colonies with an enemy rule on record, so whoever
    // records an enemy card must record its rule and value as well.
    fmt::print(os, "  {:.1f} enemy cards per colony; enemy value: mean {:.1f}, {}-{}\n", ratio(n, colonies),
               ratio(t.enemySum, n), *t.enemyLow, *t.enemyHigh);
    std::vector<std::string> types;
    const auto& typeTable = 资源::单例().卡牌类型字典;
    for (const auto& [type, count] : t.enemyTypes) {
        // find gives null for a type the table does not hold; its number is then printed in place
        // of a name.
        const auto* row = typeTable.find(type);
        types.push_back(fmt::format("{} {:.1f}%", row ? (*row)->名称 : std::to_string(type), percent(count, n)));
    }
    fmt::print(os, "  by card type: {}\n", fmt::join(types, ", "));
    std::vector<std::string> rules;
    for (const auto& [rule, count] : t.enemyRules) rules.push_back(fmt::format("r{} {:.1f}%", rule, percent(count, n)));
    fmt::print(os, "  enemy rules picked: {}\n", fmt::join(rules, ", "));
}

void printBattles(std::ostream& os, const 模拟设置& settings, const Totals& t) {
    fmt::print(os,
               "\nBattles, one on every enemy card, on the game's battle panel (templates from {}); the scripted "
               "player attacks\nwhat most of its slimes reach, else places the next reserve slime, else steps "
               "toward the nearest enemy:\n",
               settings.模板目录);
    // The mean divides by won plus lost, leaving out the battles cut off; if every battle was cut,
    // ratio makes it 0.
    fmt::print(os,
               "  {} battles: {} won, {} lost, {} cut off after {} frames; {} slimes lost, {} essence won; "
               "{:.0f} frames a battle that ended\n",
               t.battles, t.won, t.lost, t.cut, settings.战斗帧数上限, t.fallen, t.battleEssence,
               ratio(t.battleFrames, t.won + t.lost));
}

}  // namespace

void 打印报告(std::ostream& os, const 模拟设置& 设置, const 模拟结果& 结果) {
    fmt::print(os, "gelhold_simulate: {} colonies, {} days, seed {}, tables from {}\n", 设置.殖民地数, 设置.天数,
               设置.种子, 设置.资源目录);
    printWarnings(os, 结果.警告);
    printSlimes(os, 设置, 结果.史莱姆);
    printDays(os, 设置, 结果.殖民地);
    const Totals totals = add(结果.殖民地);
    // Taken from the records, not from the settings, so the averages divide by the colonies
    // actually played.
    const auto colonies = static_cast<long long>(结果.殖民地.size());
    printCards(os, totals, colonies);
    printEnemies(os, totals, colonies);
    printBattles(os, 设置, totals);
}

}  // namespace gelhold
