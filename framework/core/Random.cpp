#include "framework/core/Random.h"

#include <limits>

namespace gelhold {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top sliver of the 64-bit range so every value is equally likely.
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = max - max % span;
    std::uint64_t x;
    do {
        x = engine_();
    } while (x >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(x % span));
}

float Random::unit() {
    // 24 random bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    constexpr float steps = 16777215.0f;
    return static_cast<float>(engine_() >> 40) / steps;
}

float Random::range(float min, float max) {
    const float u = unit();
    if (u == 1.0f) return max;
    return min + u * (max - min);
}

Random& engineRandom() {
    static Random instance{std::random_device{}()};
    return instance;
}

}  // namespace gelhold
