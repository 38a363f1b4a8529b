#pragma once

#include <nlohmann/json.hpp>

namespace gelhold {

class 存档数据;

// The save data as JSON for the driver's `state`: every field of every record
// under its own name in declaration order (private ones included), beside the
// shipped table rows the records share.
//
// A talent's rule, a skill, a card's type and its difficulty are rows that
// dozens of slimes and cards point at; each is written once, in "天赋表",
// "技能表", "卡牌类型表" or "卡牌难度表" under its key (the rule's 索引,
// "类别-索引" for a skill, the type's 索引, the difficulty's 难度), and the
// field that points at it holds that key. Two different rows under one key
// (a save written with another version of a table) keep both, the later as
// "key#2", "key#3" … A terrain that a slot or a card points at is named by
// its key in the slot's own 地形字典, which holds it in full.
//
// The answer is {"存档数据":…, "天赋表":…, "技能表":…, "卡牌类型表":…,
// "卡牌难度表":…}. Maps keep their order; integer keys, and every key a field
// holds, are strings. A float is written as the shortest decimal that reads
// back as that float. Throws std::runtime_error for a terrain that is not in
// its slot's 地形字典, which no save may hold.
nlohmann::ordered_json 转为JSON(const 存档数据& data);

}  // namespace gelhold
