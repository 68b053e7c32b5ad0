#pragma once
// A turret bullet: pushed forward once, by a strong force, when it comes into play; it leaves an
// impact effect wherever it strikes (and flies on, so it may leave several) and removes itself
// 0.8 s of game time after it appeared.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class BulletTurret : public engine::Component {
  public:
    // Along the bullet's forward axis, mass-dependent and acting over one physics step.
    float ForceMove = 7000.0f;
    // Parent of the impact effects: the scene object named "ContainerSpaweners", found on start.
    engine::Ref<engine::Object> Container;
    // The impact effect template.
    engine::Ref<engine::Object> EffectDestroy;

    void OnStart() override;
    void OnCollision(engine::Collision& collision) override;

  private:
    engine::Sequence Removal();
};
