#include "model/记录类型.h"

#include <atomic>

namespace gelhold::序列化细节 {

std::size_t 新类型序号() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace gelhold::序列化细节
