#include "world/RadioactiveZone.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerStats.h"

namespace BraskFPS {

namespace {

void SetActive(const engine::Ref<engine::Object>& source, bool active) {
    if (engine::Object* o = source.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

void RadioactiveZone::OnStart() {
    player = GetWorld().FindWithTag("Player");
    playerStats = GetWorld().FindFirst<shooter::PlayerStats>();
}

void RadioactiveZone::OnTick() {
    engine::World& world = GetWorld();
    if (player == nullptr) {
        player = world.FindWithTag("Player");
    }
    // Game time as the zone keeps it, in single precision: compared with the stored timer in the
    // same precision, a paused frame (game time unchanged) can never count as a period passed.
    const float now = static_cast<float>(world.GetTime().time);
    if (now > timer + timeToDamage) {
        if (shooter::PlayerStats* stats = playerStats.Get()) {
            stats->health -= static_cast<int>(damage);
        }
        timer = now;
    }
}

void RadioactiveZone::OnLateTick() {
    const engine::Object* target = player.Get();
    if (target == nullptr) {
        return;
    }
    const float distance = engine::Distance(GetObject().Position(), target->Position());
    // Both radii belong to the low band: only strictly nearer than the inner one is high. The
    // switches are made every time, in the band's order, whether or not the band changed.
    if (distance > lowRadDistance) {
        SetActive(heigerSource, false);
        SetActive(heigerSourceHi, false);
        damage = 0.0f;
    } else if (distance < highRadDistance) {
        SetActive(heigerSourceHi, true);
        SetActive(heigerSource, false);
        damage = damageHi;
    } else {
        SetActive(heigerSource, true);
        SetActive(heigerSourceHi, false);
        damage = damageLow;
    }
}

}  // namespace BraskFPS
