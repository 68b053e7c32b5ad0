#pragma once
// A box collider: an oriented box of `size` around `center`, in the object's local units.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};

    ColliderShape Shape() const override;
};

}  // namespace engine
