#pragma once

#include "framework/core/OrderedMap.h"
#include "framework/utilities/方法.h"

namespace gelhold {

// The game's one weighted draw: a single r from [0, 1], a running sum of the
// weights in insertion order, and the first entry whose sum reaches r wins
// (equality counts). Weights are not normalised, so a map whose weights add up
// to less than r yields nothing (nullptr).
template <class K, class V, class WeightOf>
const typename OrderedMap<K, V>::value_type* 加权抽取(const OrderedMap<K, V>& map, float r, WeightOf weightOf) {
    float sum = 0;
    for (const auto& entry : map) {
        sum += weightOf(entry.second);
        if (r <= sum) return &entry;
    }
    return nullptr;
}

template <class K, class V, class WeightOf>
const typename OrderedMap<K, V>::value_type* 加权抽取(const OrderedMap<K, V>& map, WeightOf weightOf) {
    return 加权抽取(map, 方法::单例().随机数(0.0f, 1.0f), weightOf);
}

// For maps whose values are the weights.
template <class K>
const K* 加权抽取键(const OrderedMap<K, float>& map) {
    const auto* entry = 加权抽取(map, [](float w) { return w; });
    return entry ? &entry->first : nullptr;
}

}  // namespace gelhold
