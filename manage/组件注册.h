#pragma once

namespace gelhold {

// Makes the colony screens' components known to the template loader.
void 注册管理组件();

}  // namespace gelhold
