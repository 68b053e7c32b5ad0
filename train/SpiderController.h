#pragma once
// The giant spider that chases the player. Every frame it sends its navigation agent after the
// player; every physics step it turns its floating distance label towards the player, shows the
// distance left in whole metres ("57M") and scales the label with that distance so that it stays
// readable far away. Each new touch of its trigger volume takes 30 health from the player at once.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class NavMeshAgent;
class Object;
class Text;
}  // namespace engine

class SpiderController : public engine::Component {
  public:
    // The object tagged "Player", looked up again every frame.
    engine::Ref<engine::Object> Player;
    // The spider's own agent, found on start.
    engine::Ref<engine::NavMeshAgent> ThiAgent;
    // The distance label and the world-space canvas that carries it.
    engine::Ref<engine::Text> CurrentDistance;
    engine::Ref<engine::Object> CCanvas;
    // The label canvas's local scale, worked out in one physics step and applied in the next.
    float ValeurX = 0.0f;
    float ValeurY = 0.0f;
    float ValeurZ = 0.0f;

    void OnStart() override;
    void OnTick() override;
    void OnPhysicsTick() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
