#pragma once

#include <string>
#include <vector>

namespace gelhold {

// What the loaded tables allow but the game then gets wrong, one line each,
// computed from the tables in 资源 (start-up has already refused everything
// that cannot be used at all):
// - a weighted draw that a roll of exactly 1 misses (its weights add up to
//   less than 1 in single precision), or whose later rows are never drawn;
// - an enemy rule that an earlier one shadows (敌人最终值 not ascending);
// - Latin letters left in a skill's description as the detail page shows it.
std::vector<std::string> 表格警告();

}  // namespace gelhold
