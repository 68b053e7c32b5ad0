#pragma once
// The ray the kits' characters, weapons and vehicles use to find what is really in the way: trigger
// volumes (water, hazards, pickup zones) are no obstacle, and a body can look past itself.

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

#include <optional>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace kits {

// The nearest hit on a solid (non-trigger) collider along the ray, on the layers of the mask,
// passing through `ignore` and everything under it.
std::optional<engine::RaycastHit> FirstSolidHit(engine::World& world, const engine::Ray& ray,
                                                float maxDistance, int layerMask,
                                                const engine::Object* ignore = nullptr);

}  // namespace kits
