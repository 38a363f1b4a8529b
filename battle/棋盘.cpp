/*
 * Fills a board with separately allocated tiles that carry their own coordinates, and
 * bounds-checks lookups before indexing.
 */
#include "battle/棋盘.h"

namespace gelhold {

地图类型 新地图() {
    地图类型 地图;
    for (int x = 0; x < 棋盘边长; ++x)
        for (int y = 0; y < 棋盘边长; ++y) 地图[x][y] = std::make_shared<地块>(x, y);
    return 地图;
}

地块指针 取地块(const 地图类型& 地图, int x, int y) {
    if (x < 0 || x >= 棋盘边长 || y < 0 || y >= 棋盘边长) return nullptr;
    return 地图[x][y];
}

}  // namespace gelhold
