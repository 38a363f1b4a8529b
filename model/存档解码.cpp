// The save's bytes back to records, with the checks they must pass besides
// the format (see 存档编码.cpp for why this is a file of its own).

#include "model/存档.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "model/史莱姆.h"
#include "model/记录序列化.h"

namespace gelhold {

namespace {

// where is the path from the root to the bad field, such as 存档数据.存档数组[0].队伍[2], built up by the
// callers.
[[noreturn]] void 内容错误(const std::string& where, const std::string& what) {
    throw 存档内容错误(fmt::format("存档内容错误：{}：{}", where, what));
}

// Compares pointers, not contents: a terrain equal in every field but loaded as a separate object
// is refused, as progress made on it would not reach the slot's dictionary.
void 检查地形(const 玩家& slot, const std::shared_ptr<地形属性>& terrain, const std::string& where) {
    if (!terrain) 内容错误(where, "缺少地形");
    for (const auto& [key, own] : slot.地形字典)
        if (own == terrain) return;
    内容错误(where, "不是该存档地形字典中的地形");
}

void 检查存档(const 玩家& slot, const std::string& where) {
    if (slot.地形字典.size() < 2) 内容错误(where + ".地形字典", "至少需要两种地形");
    for (const auto& [key, terrain] : slot.地形字典) {
        const std::string at = fmt::format("{}.地形字典[{}]", where, key);
        if (!terrain) 内容错误(at, "缺少地形");
        // NaN and the infinities stop here; a finite degree outside 0 to 1 passes, and 探索度索引
        // clamps its level.
        if (!std::isfinite(terrain->探索度)) 内容错误(at + ".探索度", "不是有限的数");
    }
    检查地形(slot, slot.所在地形, where + ".所在地形");
    检查地形(slot, slot.交界地形, where + ".交界地形");
    // An empty card place is allowed, unlike an empty team place below.
    for (std::size_t i = 0; i < slot.卡牌数组.size(); ++i)
        if (slot.卡牌数组[i]) 检查地形(slot, slot.卡牌数组[i]->d, fmt::format("{}.卡牌数组[{}].d", where, i));
    for (std::size_t i = 0; i < slot.队伍.size(); ++i) {
        const std::string at = fmt::format("{}.队伍[{}]", where, i);
        const auto& slime = slot.队伍[i];
        if (!slime) 内容错误(at, "缺少史莱姆");
        if (slime->天赋索引列表.size() != 10)
            内容错误(at + ".天赋索引列表", fmt::format("应有 10 个天赋，有 {} 个", slime->天赋索引列表.size()));
        if (!slime->形态技能 || !slime->天赋技能) 内容错误(at, "缺少技能");
        if (slime->代表元素() < 0 || slime->代表元素() > 7) 内容错误(at + ".自身代表元素", "应在 0 到 7 之间");
    }
}

}  // namespace

void 存档::检查(const 存档数据& data) {
    // A count of 0 is refused even when the array is empty too.
    if (data.存档数量 < 1 || static_cast<std::size_t>(data.存档数量) != data.存档数组.size())
        内容错误("存档数据.存档数量", fmt::format("为 {}，但有 {} 个存档", data.存档数量, data.存档数组.size()));
    // With 3 slots, -1 (none in use) to 2 pass and 3 is refused.
    if (data.当前存档索引 < -1 || data.当前存档索引 >= data.存档数量)
        内容错误("存档数据.当前存档索引", fmt::format("{} 不在 -1 到 {} 之间", data.当前存档索引, data.存档数量 - 1));
    for (std::size_t i = 0; i < data.存档数组.size(); ++i) {
        const std::string where = fmt::format("存档数据.存档数组[{}]", i);
        if (!data.存档数组[i]) 内容错误(where, "存档为空");
        检查存档(*data.存档数组[i], where);
    }
}

const nrbf::Schema& 存档::架构() { return 序列化细节::架构<存档数据>(); }

// The checks run before the data is handed out, so a caller gets either records that passed them
// or an exception, which 读取文件 rethrows with the file's path.
std::unique_ptr<存档数据> 存档::解码(std::span<const std::uint8_t> bytes) {
    auto data = std::make_unique<存档数据>(反序列化<存档数据>(bytes));
    检查(*data);
    return data;
}

}  // namespace gelhold
