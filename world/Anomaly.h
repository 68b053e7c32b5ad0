#pragma once
// A trigger volume that hits the player on every entry, with no cooldown: the camera kicks, the
// player takes 20 points of damage through the statistics' damage rules, and the reaction sounds.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class Object;
}  // namespace engine

class Anomaly : public engine::Component {
  public:
    // Damage of one hit.
    static constexpr int kHitDamage = 20;

    // The object that carries the player controller, whose statistics take the hit.
    engine::Ref<engine::Object> player;
    // The anomaly's own audio source.
    engine::Ref<engine::AudioSource> audioSource;
    // The animator on the main camera, which plays the kick.
    engine::Ref<engine::Animator> headBobAnimator;
    engine::AudioClipPtr anomalyEnterReaction;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
