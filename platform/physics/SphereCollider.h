#pragma once
// A sphere collider; under a non-uniform scale the radius follows the largest axis.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
};

}  // namespace engine
