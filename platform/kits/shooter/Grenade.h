#pragma once
// The shooter kit's thrown grenade: after its fuse burns down in game time it hurts everything that
// can take damage within its blast radius, once per character, less towards the edge, and is gone.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Signal.h"
#include "platform/media/AudioClip.h"
#include "platform/physics/Layers.h"

namespace engine {
class AudioSource;
}

namespace shooter {

class Grenade : public engine::Component {
  public:
    float fuseTime = 3.0f;
    float explosionRadius = 5.0f;
    // Damage at the centre of the blast, falling off to none at its edge.
    float damage = 100.0f;
    int damageMask = engine::Layers::kAllLayers;
    engine::AudioClipPtr explosionSound;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Signal onExplode;

    void OnStart() override;
    // Blows up now; runs once.
    void Explode();

    static void RegisterOperations(engine::Operations<Grenade>& ops);

  private:
    engine::Sequence Fuse();

    bool exploded_ = false;
};

}  // namespace shooter
