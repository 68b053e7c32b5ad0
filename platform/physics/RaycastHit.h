#pragma once
// One ray hit: the collider, where the ray met its surface, the surface normal there and the
// distance from the ray's origin.

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
