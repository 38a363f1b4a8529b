/*
 * Sizes the slot array to 存档数量, dropping slots past it and filling only the null ones, so players
 * already within it keep their state.
 */
#include "model/存档数据.h"

namespace gelhold {

存档数据::存档数据() {
    存档数量 = 1;
    存档数组.resize(1);
    填充存档数组();
    当前存档索引 = -1;
}

void 存档数据::填充存档数组() {
    存档数组.resize(static_cast<std::size_t>(std::max(存档数量, 0)));
    for (auto& slot : 存档数组)
        if (!slot) slot = std::make_unique<玩家>();
}

void 存档数据::更新存档数量() {
    存档数量 += 1;
    填充存档数组();
}

玩家* 存档数据::当前存档() const {
    if (当前存档索引 < 0 || static_cast<std::size_t>(当前存档索引) >= 存档数组.size()) return nullptr;
    return 存档数组[static_cast<std::size_t>(当前存档索引)].get();
}

}  // namespace gelhold
