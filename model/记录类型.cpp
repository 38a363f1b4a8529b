/*
 * Hands out process-wide numbers counting up from 0, small enough to index vectors.
 */
#include "model/记录类型.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace gelhold::序列化细节 {

std::size_t 新类型序号() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::size_t 类名序号(const std::string& className) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::size_t> numbers;
    const std::lock_guard lock(mutex);
    // A known name keeps its number; a new one gets the count before insertion, so the third
    // distinct name gets 2.
    return numbers.try_emplace(className, numbers.size()).first->second;
}

}  // namespace gelhold::序列化细节
