/*
 * Deals an exploration card by drawing a difficulty and a type by weight, then deriving the face
 * and reward kind from the type and the terrain. The terrain must be stored and the type drawn
 * before the face is decided.
 */
#include "model/卡牌.h"

#include "model/加权抽取.h"
#include "model/资源.h"

namespace gelhold {

namespace {

// The row number plus one becomes the reward kind, so the rows must keep the order of 卡牌种类.
constexpr std::array<std::array<const char*, 4>, 4> kFaces{{
    {"", "大量食物", "许多食物", "一些食物"},
    {"", "大宝箱", "中宝箱", "小宝箱"},
    {"", "大回血池", "中回血池", "小回血池"},
    {"", "大回蓝池", "中回蓝池", "小回蓝池"},
}};

constexpr std::array<const char*, 3> kEnemyFaces{"普通敌人", "危险敌人", "可怕的敌人"};

}  // namespace

卡牌::卡牌() {
    for (std::size_t row = 0; row < kFaces.size(); ++row)
        for (std::size_t column = 0; column < kFaces[row].size(); ++column)
            卡牌正面名称[row][column] = kFaces[row][column];
}

卡牌::卡牌(std::shared_ptr<地形属性> 地形) : 卡牌() {
    翻开 = false;
    d = std::move(地形);
    确定卡牌难度();
    确定卡牌类型();
    确定卡牌正面();
}

void 卡牌::确定卡牌难度() {
    // With weights 0.5, 0.3 and 0.2, a draw of 0.6 takes the second row. If no row is reached, the
    // difficulty stays null.
    const auto* row = 加权抽取(资源::单例().卡牌难度字典, [](const auto& r) { return r->概率; });
    if (row != nullptr) 难度 = row->second;
}

void 卡牌::确定卡牌类型() {
    const auto* row = 加权抽取(资源::单例().卡牌类型字典, [](const auto& r) { return r->概率; });
    if (row != nullptr) 类型 = row->second;
}

void 卡牌::确定卡牌正面() {
    if (!类型) return;
    const int index = 类型->索引;
    if (index == 0) {
        正面 = "史莱姆宝石";
        奖励类型 = 0;
    } else if (index >= 1 && index <= 3) {
        const std::string kind = d->卡牌类型();
        for (std::size_t row = 0; row < 卡牌种类.size(); ++row) {
            if (kind != 卡牌种类[row]) continue;
            // Type 2 on terrain matching row 1 gives "中宝箱" and reward kind 2.
            正面 = 卡牌正面名称[row][static_cast<std::size_t>(index)];
            奖励类型 = static_cast<int>(row) + 1;
        }
    } else if (index >= 4 && index <= 6) {
        正面 = kEnemyFaces[static_cast<std::size_t>(index - 4)];
        奖励类型 = -1;
    }
}

}  // namespace gelhold
