#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/卡牌类型.h"
#include "model/卡牌难度.h"
#include "model/地形属性.h"

namespace gelhold {

struct 记录访问;

// An exploration card, decided entirely when it is dealt: difficulty, type,
// face and reward kind. Turning it over is the only change afterwards.
class 卡牌 {
public:
    explicit 卡牌(std::shared_ptr<地形属性> 地形);

    bool 翻开 = false;
    // Face name; the face picture is "卡牌/正面/" + 正面.
    std::string 正面;
    // −1 enemy (a battle), 0 gems, 1 food, 2 essence, 3 health pool, 4 mana pool.
    int 奖励类型 = 0;
    // The terrain the card belongs to: an entry of the slot's own terrain table.
    std::shared_ptr<地形属性> d;
    std::shared_ptr<const gelhold::卡牌难度> 难度;
    std::shared_ptr<const gelhold::卡牌类型> 类型;

    void 确定卡牌难度();
    void 确定卡牌类型();
    void 确定卡牌正面();

    const std::string& 正面名称(std::size_t row, std::size_t column) const { return 卡牌正面名称.at(row).at(column); }

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("翻开", s.翻开);
        v("正面", s.正面);
        v("奖励类型", s.奖励类型);
        v("d", s.d);
        v("难度", s.难度);
        v("类型", s.类型);
        v("卡牌正面名称", s.卡牌正面名称);
    }
    static constexpr const char* 类名 = "卡牌";

private:
    friend struct 记录访问;
    卡牌();

    // Row = resource kind (food, essence, health pool, mana pool); column = size
    // by type index 1 to 3; column 0 is empty.
    std::array<std::array<std::string, 4>, 4> 卡牌正面名称;
};

}  // namespace gelhold
