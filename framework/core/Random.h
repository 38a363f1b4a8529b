#pragma once

#include <cstdint>
#include <random>

namespace gelhold {

// The engine's random generator. Its two ranges behave like a game engine's:
// the integer range excludes its upper argument (and yields the lower one when
// the range is empty); the float range includes both ends.
//
// The distributions are our own rather than <random>'s, whose algorithms are
// left to each standard library: a seed must replay the same game everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int range(int min, int maxExclusive);

    // Uniform in [min, max], both ends reachable.
    float range(float min, float max);

    // Uniform in [0, 1], both ends reachable.
    float unit();

private:
    std::mt19937_64 engine_;
};

// The process-wide generator that every rule draws from. Seeded from the OS
// unless the command line asked for a seed.
Random& engineRandom();

}  // namespace gelhold
