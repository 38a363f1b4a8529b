#pragma once

#include <memory>
#include <vector>

#include "model/玩家.h"

namespace gelhold {

struct 记录访问;

// Every save slot and which one is in use; the whole of the save file.
class 存档数据 {
public:
    // One new slot, none in use.
    存档数据();

    int 存档数量 = 1;
    std::vector<std::unique_ptr<玩家>> 存档数组;
    // −1 until a slot is opened.
    int 当前存档索引 = -1;

    // Gives every empty slot up to 存档数量 a new player state.
    void 填充存档数组();
    // One more slot, new, at the end.
    void 更新存档数量();
    // The slot in use, or null while none is (before the first opening, and
    // when the slot list unlocks a slot before any is opened).
    玩家* 当前存档() const;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("存档数量", s.存档数量);
        v("存档数组", s.存档数组);
        v("当前存档索引", s.当前存档索引);
    }
    static constexpr const char* 类名 = "存档数据";

private:
    friend struct 记录访问;
    struct 读档用 {};
    explicit 存档数据(读档用) {}
};

}  // namespace gelhold
