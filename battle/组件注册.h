#pragma once

namespace gelhold {

// Makes the battle's components known to the template loader.
void 注册战斗组件();

}  // namespace gelhold
