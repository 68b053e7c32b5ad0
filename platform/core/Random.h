#pragma once
// The engine's seedable random source.

#include <cstdint>

namespace engine {

class Random {
  public:
    // The seed the sequence starts from when nothing seeds it.
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    static void Seed(std::uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace engine
