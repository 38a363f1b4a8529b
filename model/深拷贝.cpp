/*
 * Copies records by way of their serialized bytes; another type needs an instantiation here and a
 * declaration in the header.
 */
#include "model/深拷贝.h"

#include "model/地形属性.h"
#include "model/记录序列化.h"

namespace gelhold {

template <class T>
T 深拷贝(const T& obj) {
    const std::vector<std::uint8_t> bytes = 序列化(obj);
    return 反序列化<T>(bytes);
}

template OrderedMap<int, std::shared_ptr<地形属性>> 深拷贝(const OrderedMap<int, std::shared_ptr<地形属性>>&);

}  // namespace gelhold
