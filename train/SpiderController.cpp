#include "train/SpiderController.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {

// The label canvas's scale at one unit of distance, and per unit of distance per second of step.
constexpr float kLabelScale = 0.004081974f;
constexpr float kLabelGrowth = 1.5f;
// Health one touch takes.
constexpr int kContactDamage = 30;

}  // namespace

void SpiderController::OnStart() {
    ThiAgent = GetComponent<engine::NavMeshAgent>();
    ValeurX = ValeurY = ValeurZ = kLabelScale;
}

void SpiderController::OnTick() {
    Player = GetWorld().FindWithTag("Player");
    const engine::Object* player = Player.Get();
    engine::NavMeshAgent* agent = ThiAgent.Get();
    if (player != nullptr && agent != nullptr && agent->IsActiveAndEnabled()) {
        agent->SetDestination(player->Position());
    }
}

void SpiderController::OnPhysicsTick() {
    const engine::Object* player = Player.Get();
    if (player == nullptr) {
        return;
    }
    const engine::Vec3 target = player->Position();
    if (engine::Object* canvas = CCanvas.Get()) {
        canvas->LookAt(target);
        // Last step's values: the first step shows the label at its scale for one unit.
        canvas->SetLocalScale({ValeurX, ValeurY, ValeurZ});
    }
    const float d = engine::Distance(GetObject().Position(), target);
    if (!std::isfinite(d)) {
        return;
    }
    if (engine::Text* label = CurrentDistance.Get()) {
        // Whole metres, cut towards zero: 57.9 reads "57M".
        char metres[48];
        std::snprintf(metres, sizeof metres, "%.0fM", std::trunc(d));
        label->text = metres;
    }
    // Closer than a unit the label keeps its last size.
    if (d >= 1.0f) {
        const float s = d * kLabelScale * GetWorld().GetTime().DeltaTime() * kLabelGrowth;
        ValeurX = ValeurY = ValeurZ = s;
    }
}

void SpiderController::OnTriggerEnter(engine::Collider& other) {
    const engine::Object& toucher = other.GetObject();
    if (!toucher.CompareTag("Player") || toucher.IsPendingDestroy()) {
        return;
    }
    // Straight off the value, not through the kit's damage: no pain sound, no flash, no check for
    // a dead or invulnerable player. The statistics' own tick clamps the result and handles death.
    if (auto* stats = toucher.GetComponent<shooter::PlayerStats>()) {
        stats->health -= kContactDamage;
    }
}
