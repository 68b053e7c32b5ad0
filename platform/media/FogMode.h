#pragma once
// How scene fog thickens with distance.

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

}  // namespace engine
