#pragma once

#include <array>

namespace gelhold::音频名 {

// Every clip the game plays, as a resource path. Code names a clip only
// through these, so one list says which files data/ must hold.
inline constexpr const char* 家园音乐 = "音频/家园";
inline constexpr const char* 战斗音乐 = "音频/战斗";
inline constexpr const char* 点击 = "音频/点击";
inline constexpr const char* 翻牌 = "音频/翻牌";
inline constexpr const char* 奖励 = "音频/奖励";
inline constexpr const char* 攻击 = "音频/攻击";
inline constexpr const char* 生命技能 = "音频/生命";
inline constexpr const char* 寒冰技能 = "音频/寒冰";
inline constexpr const char* 火焰技能 = "音频/火焰";
inline constexpr const char* 雷电技能 = "音频/雷电";
inline constexpr const char* 光明技能 = "音频/光明";
inline constexpr const char* 黑暗技能 = "音频/黑暗";
inline constexpr const char* 治愈技能 = "音频/治愈";
inline constexpr const char* 胜利 = "音频/胜利";
inline constexpr const char* 失败 = "音频/失败";

inline constexpr std::array 全部{家园音乐, 战斗音乐, 点击,     翻牌,     奖励,     攻击, 生命技能, 寒冰技能,
                                 火焰技能, 雷电技能, 光明技能, 黑暗技能, 治愈技能, 胜利, 失败};

}  // namespace gelhold::音频名
