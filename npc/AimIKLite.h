#pragma once
// Bends a chain of bones after animation so that the weapon at its end points at a target. Every
// late tick it makes a few passes over the chain; in each, every bone turns on the world side by its
// share of the rotation still missing, measured afresh because the bones before it have moved the
// weapon: the first bone takes the smallest share, the last the whole rest.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

#include <vector>

namespace engine {
class Object;
}

class AimIKLite : public engine::Component {
  public:
    // The chain, from the first (least corrected) bone to the last (fully corrected).
    std::vector<engine::Ref<engine::Object>> bones;
    // What must point at the target along `axis` (the weapon or its muzzle, below the chain).
    engine::Ref<engine::Object> aimTransform;
    // The aiming axis in `aimTransform`'s own space.
    engine::Vec3 axis = engine::Vectors::forward;
    // What to aim at; the soldier sets it every frame to its current target.
    engine::Ref<engine::Object> target;
    // Passes over the chain per frame.
    int iterations = 4;

    void OnLateTick() override;
};
