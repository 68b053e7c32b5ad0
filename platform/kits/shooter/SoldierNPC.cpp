#include "platform/kits/shooter/SoldierNPC.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/SolidRaycast.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace shooter {

namespace {

// A target slips away once this much farther than the soldier can see.
constexpr float kLoseTrackFactor = 1.5f;

}  // namespace

void SoldierNPC::OnStart() {
    engine::Object& self = GetObject();
    FindCharacterParts(self, agent, animator, audioSource);
    lookPosition = EyePosition() + self.Forward();
    // Joining the scene's list of living soldiers, finding the aiming solver and the fire point
    // marker among the children, and linking the body parts to the soldier and its loot happen
    // here once the game's perception provides them.
}

void SoldierNPC::OnTick() {
    if (IsDead()) {
        return;
    }
    ChooseTargetAndCover();
    Engage();
}

engine::Vec3 SoldierNPC::EyePosition() const { return GetObject().TransformPoint({0.0f, eyeHeight, 0.0f}); }

bool SoldierNPC::HasLineOfSight(const engine::Collider& target) const {
    const engine::Vec3 eye = EyePosition();
    const engine::Vec3 toTarget = AimPointOf(target) - eye;
    const float distance = engine::Length(toTarget);
    if (distance <= 1e-4f) {
        return true;
    }
    const auto hit =
        kits::FirstSolidHit(GetWorld(), {eye, toTarget / distance}, distance + 0.5f, sightMask, &GetObject());
    const engine::Collider* seen = hit ? hit->collider.Get() : nullptr;
    // A body part of the target counts as the target.
    return seen != nullptr && (seen == &target || DamageReceiverOf(*seen) == DamageReceiverOf(target));
}

bool SoldierNPC::InView(const engine::Collider& target) const {
    const engine::Vec3 toTarget = AimPointOf(target) - EyePosition();
    return engine::Length(toTarget) <= viewDistance &&
           engine::Angle(GetObject().Forward(), toTarget) < viewAngle * 0.5f && HasLineOfSight(target);
}

void SoldierNPC::ChooseTargetAndCover() {
    // The game's perception takes over the choice here (the best visible target of its vision) and
    // sends the soldier into the nearest free cover from it; until then the soldier sees for itself.
    if (const engine::Collider* target = currentTarget.Get()) {
        const float distance = engine::Distance(GetObject().Position(), target->GetObject().Position());
        if (!target->IsActiveAndEnabled() || IsDown(*target) || distance > viewDistance * kLoseTrackFactor) {
            currentTarget = nullptr;
        }
    }
    if (currentTarget == nullptr) {
        if (engine::Collider* player = PlayerCollider(GetWorld());
            player != nullptr && !IsDown(*player) && InView(*player)) {
            currentTarget = player;
        }
    }
}

void SoldierNPC::Engage() {
    engine::NavMeshAgent* legs = agent.Get();
    const engine::Collider* target = currentTarget.Get();
    if (target == nullptr) {
        state_ = State::Idle;
        if (legs != nullptr && legs->IsActiveAndEnabled() && legs->HasPath()) {
            legs->ResetPath();
        }
        return;
    }
    state_ = State::Engaging;
    lookPosition = AimPointOf(*target);
    // The aiming solver's target follows the current target here once the game has one.
    engine::Object& self = GetObject();
    const engine::Vec3 targetPosition = target->GetObject().Position();
    const bool inRange = GroundDistance(self.Position(), targetPosition) <= attackDistance;
    if (!inRange || !HasLineOfSight(*target)) {
        if (legs != nullptr && legs->IsActiveAndEnabled()) {
            legs->speed = runSpeed;
            legs->stoppingDistance = 0.0f;
            legs->SetDestination(GroundPoint(targetPosition, self));
        }
        return;
    }
    if (legs != nullptr && legs->IsActiveAndEnabled() && legs->HasPath()) {
        legs->ResetPath();
    }
    engine::Vec3 facing = lookPosition - self.Position();
    facing.y = 0.0f;
    if (engine::Length(facing) > 1e-4f) {
        self.SetRotation(engine::LookRotation(engine::Normalized(facing)));
    }
    const double now = GetWorld().GetTime().time;
    if (now >= nextShotAt_) {
        nextShotAt_ = now + fireInterval;
        Fire(*target);
    }
}

void SoldierNPC::Fire(const engine::Collider& target) {
    const engine::Vec3 muzzle = firePoint != nullptr ? firePoint->Position() : EyePosition();
    const engine::Vec3 toTarget = AimPointOf(target) - muzzle;
    const float distance = engine::Length(toTarget);
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && shotSound) {
        source->PlayOneShot(shotSound);
    }
    if (engine::Animator* anim = animator.Get()) {
        anim->SetTrigger("Fire");
    }
    if (distance <= 1e-4f) {
        return;
    }
    // The shot hurts whatever it meets first, which need not be the target.
    if (auto hit = kits::FirstSolidHit(GetWorld(), {muzzle, toTarget / distance}, distance + 1.0f, sightMask,
                                       &GetObject())) {
        if (const engine::Collider* struck = hit->collider.Get()) {
            DealDamage(*struck, damage, &GetObject());
        }
    }
}

void SoldierNPC::Hit(float amount, engine::Object* attacker) {
    if (IsDead()) {
        return;
    }
    health -= amount;
    const SoldierNPC* other = attacker != nullptr ? attacker->GetComponentInParent<SoldierNPC>() : nullptr;
    if (other != nullptr && other != this && other->fraction != fraction) {
        // A fight between sides: the soldier shoots back at the one who hit it.
        if (currentTarget == nullptr) {
            currentTarget = other->GetObject().GetComponent<engine::Collider>();
        }
    } else if (currentTarget == nullptr) {
        // Anything else means the player. The game's perception is told here too (the player noticed),
        // and a soldier in cover leaves it.
        currentTarget = PlayerCollider(GetWorld());
    }
    if (health <= 0.0f) {
        Die();
    }
}

void SoldierNPC::HearShot() {
    // The game's perception marks the player noticed here once it exists.
    if (IsDead() || currentTarget != nullptr) {
        return;
    }
    if (engine::Collider* player = PlayerCollider(GetWorld()); player != nullptr && !IsDown(*player)) {
        currentTarget = player;
    }
}

void SoldierNPC::Die() {
    state_ = State::Dead;
    currentTarget = nullptr;
    engine::Object& self = GetObject();
    self.SetLayer(DeadLayer());
    // The standing collider goes, so the body parts below it can be searched; they become plain
    // searchable flesh on the default layer.
    for (engine::Collider* c : self.GetComponentsInChildren<engine::Collider>(true)) {
        engine::Object& part = c->GetObject();
        if (&part == &self) {
            c->SetEnabled(false);
        } else {
            part.SetLayer(engine::Layers::kDefault);
            part.SetTag("Flesh");
        }
    }
    if (engine::NavMeshAgent* legs = agent.Get()) {
        legs->SetEnabled(false);
    }
    if (engine::Animator* anim = animator.Get()) {
        anim->SetBool("Dead", true);
    }
    // Leaving the scene's list of living soldiers and switching the aiming solver off happen here
    // once the game's perception provides them; the body parts keep their link to the loot.
    onDeath.Invoke();
}

void SoldierNPC::RegisterOperations(engine::Operations<SoldierNPC>& ops) {
    ops.Add("HearShot", &SoldierNPC::HearShot);
}

}  // namespace shooter
