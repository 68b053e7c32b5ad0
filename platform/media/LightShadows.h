#pragma once
// How a light casts shadows.

namespace engine {

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

}  // namespace engine
