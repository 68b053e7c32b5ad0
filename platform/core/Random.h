#pragma once
// The engine's seedable random source.

#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(std::uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace engine
