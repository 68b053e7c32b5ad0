/*
 * Draws numbers from one Mersenne Twister shared by the whole program and created on first use.
 * Int and float draws advance the same sequence, so their order matters for repeatable results.
 */
#include "platform/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{Random::kDefaultSeed};
    return generator;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

}  // namespace engine
