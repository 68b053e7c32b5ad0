#include "train/BulletTurret.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Seconds of game time a bullet is in play.
constexpr float kLifetime = 0.8f;

}  // namespace

void BulletTurret::OnStart() {
    engine::Object& self = GetObject();
    Container = GetWorld().FindByName("ContainerSpaweners");
    StartSequence(Removal());
    if (auto* body = self.GetComponent<engine::Rigidbody>()) {
        body->AddForce(self.Forward() * ForceMove, engine::ForceMode::Force);
    }
}

void BulletTurret::OnCollision(engine::Collision& /*collision*/) {
    const engine::Object* effect = EffectDestroy.Get();
    if (effect == nullptr) {
        return;
    }
    // The effect keeps the template's own rotation; only its place is the bullet's.
    GetWorld().Instantiate(*effect, GetObject().Position(), effect->Rotation(), Container.Get());
}

engine::Sequence BulletTurret::Removal() {
    co_await engine::WaitSeconds{kLifetime};
    GetWorld().Destroy(GetObject());
}
