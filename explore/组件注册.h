#pragma once

namespace gelhold {

// Makes the components of the screens outside battle known to the template loader.
void 注册探索组件();

}  // namespace gelhold
