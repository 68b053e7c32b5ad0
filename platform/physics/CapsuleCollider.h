#pragma once
// A capsule collider along a local axis; `height` runs end to end, caps included, so a height
// below twice the radius leaves a sphere.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    // Local axis: 0 = x, 1 = y, 2 = z.
    int direction = 1;

    ColliderShape Shape() const override;
};

}  // namespace engine
