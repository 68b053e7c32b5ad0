#include "npc/NPCVision.h"

#include "npc/VisionUI.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace BraskFPS {

namespace {

using shooter::PlayerController;
using shooter::PlayerStats;

// Closer than this the player counts as this far, so that suspicion stays a finite number.
constexpr float kNearestDistance = 1e-3f;
// Where on another character the sight ray aims: this far above its object's origin.
constexpr float kCharacterAimHeight = 1.0f;

bool Contains(const NPCVision::ColliderList& list, const engine::Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Takes out the first entry that is `c`, if any.
void RemoveFirst(NPCVision::ColliderList& list, const engine::Collider* c) {
    if (auto it = std::find(list.begin(), list.end(), c); it != list.end()) {
        list.erase(it);
    }
}

// The nearest entry to `from` nearer than `reach`; the earlier of two as near. A destroyed entry
// ends the scan with what was found before it.
engine::Collider* Nearest(const NPCVision::ColliderList& list, engine::Vec3 from, float reach) {
    engine::Collider* best = nullptr;
    float bestDistance = reach;
    for (const engine::Ref<engine::Collider>& entry : list) {
        engine::Collider* c = entry.Get();
        if (c == nullptr) {
            break;
        }
        const float distance = engine::Distance(from, c->GetObject().Position());
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

// The soldier on `o`, if any. A look-around asks this of every collider in range, so soldiers are
// known by their exact type, one comparison a component, rather than by a cast of each (the kit's
// soldier has no subclasses).
const shooter::SoldierNPC* SoldierOn(const engine::Object& o) {
    const engine::ComponentType& soldier = engine::TypeOf<shooter::SoldierNPC>();
    for (const auto& c : o.Components()) {
        if (&c->Type() == &soldier && !c->IsPendingDestroy()) {
            return static_cast<const shooter::SoldierNPC*>(c.get());
        }
    }
    return nullptr;
}

void Renew(std::optional<NPCVision::ColliderList>& list) {
    if (list) {
        list->clear();
    } else {
        list.emplace();
    }
}

}  // namespace

void NPCVision::OnStart() {
    engine::World& world = GetWorld();
    npc = GetObject().GetComponentInParent<shooter::SoldierNPC>();
    player = world.FindByName("Player");
    if (player == nullptr) {
        engine::Log::Write("NPCVision on " + GetObject().Name() +
                           ": no object named \"Player\"; it neither hears nor gauges the player");
    } else {
        playerController_ = player->GetComponent<PlayerController>();
    }
    if (playerController_ == nullptr) {
        playerController_ = world.FindFirst<PlayerController>();
    }
    const engine::Object* camera = world.FindWithTag("MainCamera");
    playerCollider = camera != nullptr ? camera->GetComponent<engine::Collider>() : nullptr;
}

engine::Collider* NPCVision::PlayerBody() const {
    const engine::Object* body = player.Get();
    return body != nullptr ? body->GetComponent<engine::Collider>() : nullptr;
}

void NPCVision::AddTarget(engine::Collider& target) {
    visibleTargets->emplace_back(target);
    potentialTargets->emplace_back(target);
}

void NPCVision::NoticeHeardPlayer() {
    if (engine::Collider* heard = PlayerBody(); heard != nullptr && visibleTargets) {
        AddTarget(*heard);
    }
    playerDetected = true;
}

void NPCVision::OnTick() {
    const engine::World& world = GetWorld();
    const float dt = world.GetTime().deltaTime;
    const engine::Vec3 eye = GetObject().Position();

    if (const engine::Object* body = player.Get()) {
        const float distance = engine::Distance(eye, body->Position());
        detectionDistanceMultiplier = kRateDistance / std::max(distance, kNearestDistance);
        // Nothing is heard before the first look-around has made the lists.
        const PlayerController* controller = playerController_.Get();
        if (distance < hearDistance && controller != nullptr && controller->IsMoving() &&
            !PlayerController::isCrouching && visibleTargets) {
            NoticeHeardPlayer();
        }
    }

    if (seePlayer) {
        detectionTimer += detectionDistanceMultiplier * dt * (PlayerController::isCrouching ? 1.0f : 2.0f);
        // Held at the threshold once well past it.
        if (detectionTimer > timeToDetect + 0.1f) {
            detectionTimer = timeToDetect;
        }
    } else if (detectionTimer > 0.0f && !playerDetected) {
        detectionTimer -= 2.0f * dt;
    }

    if (!playerDetected && detectionTimer > VisionUI::visionAmount) {
        VisionUI::visionAmount = detectionTimer;
    }

    const float now = static_cast<float>(world.GetTime().time);
    if (now > timer + visibilityCheckInterval) {
        LookAround();
        timer = now;
    }

    if (PlayerStats::isPlayerDead && potentialTargets) {
        RemoveFirst(*potentialTargets, playerCollider.Get());
    }
}

void NPCVision::LookAround() {
    Renew(objectsInRange);
    Renew(visibleTargets);
    Renew(potentialTargets);
    const engine::Object& self = GetObject();
    const engine::Vec3 eye = self.Position();
    const engine::Vec3 forward = self.Forward();
    const int deadLayer = shooter::DeadLayer();

    for (engine::Collider* c :
         engine::Physics::OverlapSphere(GetWorld(), eye, detectionRange, layerMaskForOverlap)) {
        objectsInRange->emplace_back(c);
    }
    // The sight rays change nothing in the world, so every entry found stays alive meanwhile.
    for (const engine::Ref<engine::Collider>& entry : *objectsInRange) {
        engine::Collider& c = *entry;
        const engine::Object& other = c.GetObject();
        if (other.CompareTag("MainCamera") && !playerIsFriendly) {
            SightOfPlayer(c, eye, forward);
        } else {
            SightOfCharacter(c, eye, forward);
        }
        if (other.Layer() == deadLayer) {
            RemoveFirst(*visibleTargets, &c);
            RemoveFirst(*potentialTargets, &c);
        }
    }
}

engine::Collider* NPCVision::FirstSeen(engine::Vec3 eye, engine::Vec3 toPoint) const {
    const float length = engine::Length(toPoint);
    if (length <= 0.0f) {
        return nullptr;
    }
    const auto hit =
        engine::Physics::Raycast(GetWorld(), {eye, toPoint / length}, detectionRange, layerMaskForVision);
    return hit ? hit->collider.Get() : nullptr;
}

void NPCVision::SightOfPlayer(engine::Collider& camera, engine::Vec3 eye, engine::Vec3 forward) {
    const engine::Vec3 toCamera = camera.GetObject().Position() - eye;
    if (engine::Angle(toCamera, forward) >= FOV * 0.5f) {
        seePlayer = false;
        return;
    }
    const engine::Collider* seen = FirstSeen(eye, toCamera);
    if (seen == nullptr) {
        seePlayer = false;
        return;
    }
    if (seen != &camera) {
        seePlayer = false;
        RemoveFirst(*visibleTargets, &camera);
        return;
    }
    seePlayer = true;
    // Full suspicion is held at exactly the threshold (see the tick), so reaching it counts: a strict
    // test could miss it for good whenever the look-arounds fall in step with the hold.
    if (!Contains(*visibleTargets, &camera) && (detectionTimer >= timeToDetect || playerDetected) &&
        !PlayerStats::isPlayerDead) {
        playerDetected = true;
        AddTarget(camera);
    }
}

void NPCVision::SightOfCharacter(engine::Collider& other, engine::Vec3 eye, engine::Vec3 forward) {
    const engine::Object& body = other.GetObject();
    const shooter::SoldierNPC* soldier = SoldierOn(body);
    if (soldier == nullptr || soldier->fraction != targetFraction) {
        RemoveFirst(*visibleTargets, &other);
        return;
    }
    const engine::Vec3 toBody = body.Position() + engine::Vec3{0.0f, kCharacterAimHeight, 0.0f} - eye;
    if (engine::Angle(toBody, forward) >= FOV * 0.5f) {
        return;
    }
    const engine::Collider* seen = FirstSeen(eye, toBody);
    if (seen == nullptr) {
        return;
    }
    if (seen != &other) {
        RemoveFirst(*visibleTargets, &other);
    } else if (!Contains(*visibleTargets, &other)) {
        AddTarget(other);
    }
}

engine::Collider* NPCVision::SelectBestTarget(bool visibleOnly) const {
    const engine::Vec3 eye = GetObject().Position();
    if (visibleTargets) {
        return Nearest(*visibleTargets, eye, kTargetReach);
    }
    if (visibleOnly || !potentialTargets) {
        return nullptr;
    }
    return Nearest(*potentialTargets, eye, kTargetReach);
}

void NPCVision::TriggerPlayerShotVisibility() {
    const engine::Object* body = player.Get();
    if (body == nullptr || engine::Distance(GetObject().Position(), body->Position()) >= kShotReach) {
        return;
    }
    NoticeHeardPlayer();
}

void NPCVision::RegisterOperations(engine::Operations<NPCVision>& ops) {
    ops.Add("TriggerPlayerShotVisibility", &NPCVision::TriggerPlayerShotVisibility);
}

}  // namespace BraskFPS
