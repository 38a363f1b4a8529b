/*
 * Plays one colony through the game's own model code and counts what happens to it. Each pass of
 * the loop turns the next card or, once none is left, migrates; it then compares the team before
 * and after, fights the battle if the card was an enemy, and notes the day. The generator and the
 * slot data in 资源 are shared global state that a run reseeds and replaces, so runs must follow one
 * another and not overlap.
 */
#include "模拟玩家.h"

#include <algorithm>
#include <memory>
#include <set>

#include "framework/core/Random.h"
#include "model/史莱姆.h"
#include "model/地形属性.h"
#include "model/存档数据.h"
#include "model/玩家.h"
#include "model/资源.h"
#include "tools/battle/脚本战斗.h"

namespace gelhold {

namespace {

当日状况 snapshot(const 玩家& wj) {
    当日状况 day;
    day.史莱姆数 = static_cast<int>(wj.队伍.size());
    day.食物 = wj.食物();
    day.食物上限 = wj.食物上限();
    day.精华 = wj.精华;
    day.宝石 = wj.宝石;
    day.所在地形 = wj.所在地形->名称;
    day.探索度 = wj.所在地形->探索度;
    day.深度 = wj.所在地形->探索度索引();
    return day;
}

卡牌* nextCard(玩家& wj) {
    for (auto& card : wj.卡牌数组)
        if (card && !card->翻开) return card.get();
    return nullptr;
}

// Compares pointers, not contents, so a slime that merely changed still counts as the same one.
// Swapping the arguments turns a count of losses into a count of arrivals.
int notIn(const std::vector<std::shared_ptr<史莱姆>>& these, const std::vector<std::shared_ptr<史莱姆>>& those) {
    return static_cast<int>(std::count_if(these.begin(), these.end(), [&](const auto& s) {
        return std::find(those.begin(), those.end(), s) == those.end();
    }));
}

void tally(殖民地记录& record, const 翻牌结果& result, const 卡牌& card) {
    record.翻牌次数[result.结果] += 1;
    record.翻牌数量[result.结果] += result.数量;
    if (result.结果 != 翻牌结果::种类::敌人) return;
    record.敌人牌类型[card.类型->索引] += 1;
    record.敌人规则[result.敌人规则->索引] += 1;
    // The count was raised above, so 1 means this is the first enemy. Values 30 then 20 give
    // 30/30, then 20/30; without this case the minimum would stick at its initial 0.
    const bool first = record.翻牌次数[翻牌结果::种类::敌人] == 1;
    record.敌人值最小 = first ? result.敌人值 : std::min(record.敌人值最小, result.敌人值);
    record.敌人值最大 = first ? result.敌人值 : std::max(record.敌人值最大, result.敌人值);
    record.敌人值总和 += result.敌人值;
}

// The battle of an enemy card, and what it did to the colony.
void fight(殖民地记录& record, 玩家& wj, const 翻牌结果& result, const 卡牌& card, int frameLimit) {
    // Copying the pointers keeps fallen slimes alive and in order for the comparison after the
    // battle.
    const std::vector<std::shared_ptr<史莱姆>> team = wj.队伍;
    // What the save made as the battle opened would bring back.
    std::vector<史莱姆> found;
    for (const auto& s : team) found.push_back(*s);
    const int essence = wj.精华;
    const 脚本战斗::结果 battle = 脚本战斗::打一场(*result.敌人规则, card.d, frameLimit);
    ++record.战斗;
    switch (battle.结局) {
        case 脚本战斗::战果::胜利: ++record.胜利; break;
        case 脚本战斗::战果::失败: ++record.失败; break;
        case 脚本战斗::战果::中止:
            ++record.中止;
            // Writes the values back into the same objects, so pointers to them stay valid.
            // Returning here leaves frames, deaths and essence out of the totals.
            for (std::size_t i = 0; i < team.size(); ++i) *team[i] = found[i];
            return;
    }
    record.战斗帧数 += battle.帧数;
    record.阵亡 += notIn(team, wj.队伍);
    record.战斗精华 += wj.精华 - essence;
}

}  // namespace

std::vector<int> 报告日(int 天数) {
    std::set<int> days;
    for (int d : {1, 7, 14, 21, 30, 60, 90, 120, 180, 240, 365})
        if (d <= 天数) days.insert(d);
    // The set drops a duplicate last day and sorts the rest, which the binary search in 玩 relies
    // on: 10 gives 1, 7, 10.
    days.insert(天数);
    return {days.begin(), days.end()};
}

殖民地记录 模拟玩家::玩(int 天数, std::uint64_t 种子, int 战斗帧数上限) {
    engineRandom().seed(种子);
    资源& r = 资源::单例();
    r.存档数据 = std::make_unique<存档数据>();
    r.存档数据->当前存档索引 = 0;
    玩家& wj = r.玩家();

    const std::vector<int> days = 报告日(天数);
    殖民地记录 record;
    auto note = [&] {
        if (std::binary_search(days.begin(), days.end(), wj.游戏时间)) record.报告日状况[wj.游戏时间] = snapshot(wj);
    };
    note();
    while (wj.游戏时间 < 天数 && !wj.队伍.empty()) {
        const auto before = wj.队伍;
        // The day step eats only from a store that is not empty.
        if (wj.食物() <= 0) ++record.饥饿天数;
        卡牌* card = nextCard(wj);
        翻牌结果 result;
        if (card != nullptr) {
            result = 翻开卡牌(wj, *card);
            tally(record, result, *card);
        } else {
            wj.迁徙(wj.所在地形->索引);
            ++record.迁徙次数;
        }
        ++record.行动次数;
        // Counted before the battle, so its dead go to 阵亡 and not here as well.
        record.离队 += notIn(before, wj.队伍);
        record.新成员 += notIn(wj.队伍, before);
        if (result.结果 == 翻牌结果::种类::敌人) fight(record, wj, result, *card, 战斗帧数上限);
        if (!wj.队伍.empty()) note();
    }
    r.存档数据.reset();
    return record;
}

}  // namespace gelhold
