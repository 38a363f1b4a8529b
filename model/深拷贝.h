#pragma once

#include "model/记录序列化.h"

namespace gelhold {

// A complete copy of the records reachable from obj, made by writing them to
// a buffer and reading them back: the copy shares nothing with the original,
// and what was shared inside it stays shared in the copy.
template <class T>
T 深拷贝(const T& obj) {
    const std::vector<std::uint8_t> bytes = 序列化(obj);
    return 反序列化<T>(bytes);
}

}  // namespace gelhold
