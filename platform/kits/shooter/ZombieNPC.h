#pragma once
// The shooter kit's zombie, stood in: it stands until it is worried (the player comes within its
// notice distance, or something hits it), then chases the player with its navigation agent and hits
// at an interval once close enough. It dies at 0 health: its object goes to the "Dead" layer and
// its colliders and agent off. It keeps the game's perception from among its children, which raises
// the detection meter, but takes no result from it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/media/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Object;
}  // namespace engine

namespace BraskFPS {
class NPCVision;
}

namespace shooter {

class ZombieNPC : public engine::Component {
  public:
    // Alarmed: chasing the player. Saves keep it.
    bool isWorried = false;
    float health = 100.0f;
    float noticeDistance = 10.0f;
    float chaseSpeed = 3.0f;
    // Hits the player for `damage` every `attackInterval` while within `attackDistance`.
    float attackDistance = 1.6f;
    float damage = 15.0f;
    float attackInterval = 1.2f;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr attackSound;
    engine::Signal onDeath;
    // Its vision among its children, found when first active.
    engine::Ref<BraskFPS::NPCVision> vision;

    void OnStart() override;
    void OnTick() override;

    // A hit worries the zombie and takes `damage` off its health; nothing once dead.
    void Hit(float damage, engine::Object* attacker);
    bool IsDead() const { return dead_; }

  private:
    void Die();

    bool dead_ = false;
    double nextAttackAt_ = 0.0;
};

}  // namespace shooter
