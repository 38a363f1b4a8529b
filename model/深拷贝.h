#pragma once

#include <memory>

#include "framework/core/OrderedMap.h"

namespace gelhold {

struct 地形属性;

// A complete copy of the records reachable from obj, made by writing them to
// a buffer and reading them back: the copy shares nothing with the original,
// and what was shared inside it stays shared in the copy.
//
// Made for the types declared below only, each made in 深拷贝.cpp: the save
// binding is compiled there once instead of in every file that copies.
template <class T>
T 深拷贝(const T& obj);

// A slot's terrain table, copied from the configuration's.
extern template OrderedMap<int, std::shared_ptr<地形属性>> 深拷贝(const OrderedMap<int, std::shared_ptr<地形属性>>&);

}  // namespace gelhold
