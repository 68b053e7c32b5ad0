/*
 * Drives a soldier that picks a target, then moves, turns and shoots according to its tactic. Each
 * tick first settles the target, by the vision component if there is one and otherwise by its own
 * view test, and then engages it. Only a soldier with vision uses cover: the tactic goes from the
 * open into cover, on to checking the last seen position, and back. Hits and heard shots arrive
 * between ticks and change the target or tactic that the next tick acts on. Death is final: it
 * frees the cover, turns the body into something searchable and stops all further ticks.
 */
#include "platform/kits/shooter/SoldierNPC.h"

#include "inventory/LootBox.h"
#include "npc/AimIKLite.h"
#include "npc/Cover.h"
#include "npc/CoverList.h"
#include "npc/FirePointNPC.h"
#include "npc/NPCVision.h"
#include "npc/PlayerHitTarget.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/SolidRaycast.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace shooter {

namespace {

// A target slips away once this much farther than the soldier can see.
constexpr float kLoseTrackFactor = 1.5f;
// Running to cover: the agent stops this near the point, at this speed.
constexpr float kCoverStoppingDistance = 0.2f;
constexpr float kCoverSpeed = 2.0f;
// Standing within the stopping distance and this much more of the point is being in cover.
constexpr float kInCoverSlack = 0.05f;
// Stepped out of cover, it has looked where it last saw the target once this near.
constexpr float kCheckedDistance = 0.5f;

}  // namespace

void SoldierNPC::OnStart() {
    engine::Object& self = GetObject();
    FindCharacterParts(self, agent, animator, audioSource);
    // References assigned beforehand are kept; the searches from here on fill only empty ones.
    if (vision == nullptr) {
        vision = self.GetComponentInChildren<BraskFPS::NPCVision>();
    }
    if (aimIK == nullptr) {
        aimIK = self.GetComponent<AimIKLite>();
    }
    if (firePoint == nullptr) {
        if (const FirePointNPC* point = self.GetComponentInChildren<FirePointNPC>()) {
            firePoint = &point->GetObject();
        }
    }
    if (coverList == nullptr) {
        coverList = GetWorld().FindFirst<BraskFPS::CoverList>();
    }
    // Die takes the soldier out of this shared list again.
    BraskFPS::CoverList::sceneActiveNPC.emplace_back(this);
    // Hits on a body part reach the soldier, and once it is dead the part opens its loot.
    BkInventory::LootBox* loot = self.GetComponent<BkInventory::LootBox>();
    for (PlayerHitTarget* part : self.GetComponentsInChildren<PlayerHitTarget>(true)) {
        part->npc = this;
        part->lootBox = loot;
    }
    // A look point given before the soldier starts (by the designer, or by a load restoring it)
    // is kept; without one it looks straight ahead.
    if (lookPosition == engine::Vec3(0.0f)) {
        lookPosition = EyePosition() + self.Forward();
    }
}

void SoldierNPC::OnTick() {
    if (IsDead()) {
        return;
    }
    ChooseTargetAndCover();
    if (AimIKLite* solver = aimIK.Get()) {
        if (const engine::Collider* target = currentTarget.Get()) {
            solver->target = &target->GetObject();
        }
    }
    Engage();
}

engine::Vec3 SoldierNPC::EyePosition() const { return GetObject().TransformPoint({0.0f, eyeHeight, 0.0f}); }

bool SoldierNPC::HasLineOfSight(const engine::Collider& target) const {
    const engine::Vec3 eye = EyePosition();
    const engine::Vec3 toTarget = AimPointOf(target) - eye;
    const float distance = engine::Length(toTarget);
    // Guards the division by the distance below; an eye practically at the aim point counts as
    // seeing it.
    if (distance <= 1e-4f) {
        return true;
    }
    const auto hit =
        kits::FirstSolidHit(GetWorld(), {eye, toTarget / distance}, distance + 0.5f, sightMask, &GetObject());
    // A ray that meets nothing counts as no sight, just like one stopped by something else.
    const engine::Collider* seen = hit ? hit->collider.Get() : nullptr;
    // A body part of the target counts as the target.
    return seen != nullptr && (seen == &target || DamageReceiverOf(*seen) == DamageReceiverOf(target));
}

// The angle is halved because viewAngle is the full opening: 100 degrees allows up to 50 to either
// side. The ray comes last, so it is cast only for a target within distance and angle.
bool SoldierNPC::InView(const engine::Collider& target) const {
    const engine::Vec3 toTarget = AimPointOf(target) - EyePosition();
    return engine::Length(toTarget) <= viewDistance &&
           engine::Angle(GetObject().Forward(), toTarget) < viewAngle * 0.5f && HasLineOfSight(target);
}

// With the constants above, in cover means within 0.25 of the point on the ground and no longer
// moving. A soldier without an active agent counts as standing still.
bool SoldierNPC::IsInCover() const {
    const BraskFPS::Cover* cover = currentCover.Get();
    if (cover == nullptr || GroundDistance(GetObject().Position(), cover->GetObject().Position()) >
                                kCoverStoppingDistance + kInCoverSlack) {
        return false;
    }
    const engine::NavMeshAgent* legs = agent.Get();
    return legs == nullptr || !legs->IsActiveAndEnabled() || engine::Length(legs->Velocity()) <= 1e-4f;
}

void SoldierNPC::ChooseTargetAndCover() {
    if (vision == nullptr) {
        ChooseTargetBySight();
    } else {
        ChooseTargetByVision();
    }
}

// Keeping a target is easier than gaining one. With a view distance of 30 the player is taken only
// within 30, in the cone and in line of sight, but is kept up to 45 even behind a wall. The gap
// stops the target from flickering at the edge of sight.
void SoldierNPC::ChooseTargetBySight() {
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

// A sighting is recorded before the give-up test, so a target seen this tick has been out of sight
// for 0 seconds. An unseen one is kept until loseTargetTime has passed, which gives the soldier
// time to wait in cover and go looking.
void SoldierNPC::ChooseTargetByVision() {
    const double now = GetWorld().GetTime().time;
    if (engine::Collider* seen = vision->SelectBestTarget(true)) {
        Track(seen);
        if (tactic_ == Tactic::CheckingOnTarget) {
            // Found again: from here it looks for cover anew.
            tactic_ = Tactic::InTheOpen;
        }
    }
    const engine::Collider* target = currentTarget.Get();
    if (target == nullptr || !target->IsActiveAndEnabled() || IsDown(*target) ||
        now - lastSeenAt_ > loseTargetTime) {
        // A target that no longer exists reads as null here, so the cover and tactic are checked
        // as well; otherwise its cover point would stay occupied. A soldier that is already idle
        // has nothing to reset.
        if (target != nullptr || currentCover != nullptr || tactic_ != Tactic::InTheOpen) {
            ReturnToIdle();
        }
        return;
    }
    if (tactic_ == Tactic::InCover && currentCover == nullptr) {
        // The cover point itself is gone.
        tactic_ = Tactic::InTheOpen;
    }
    // Only a failed search moves this time forward: one that fails at 12.0 with an interval of 0.5
    // allows the next at 12.5.
    if (tactic_ == Tactic::InTheOpen && now >= nextCoverSearchAt_) {
        TakeCover(*target);
    }
}

// Passing null clears the target but leaves the last time and position as they were.
void SoldierNPC::Track(engine::Collider* target) {
    currentTarget = target;
    if (target != nullptr) {
        lastSeenAt_ = GetWorld().GetTime().time;
        lastSeenPosition_ = target->GetObject().Position();
    }
}

void SoldierNPC::TakeCover(const engine::Collider& target) {
    BraskFPS::CoverList* registry = coverList.Get();
    BraskFPS::Cover* cover = registry != nullptr ? registry->FindClosestCover(GetObject().Position(),
                                                                              target.GetObject().Position())
                                                 : nullptr;
    if (cover == nullptr) {
        nextCoverSearchAt_ = GetWorld().GetTime().time + coverSearchInterval;
        return;
    }
    // Reserved before the soldier sets off, so the point is already marked while it is still
    // running. LeaveCover clears the mark.
    cover->occupied = true;
    currentCover = cover;
    tactic_ = Tactic::InCover;
    // Cleared so that the waiting time in cover starts on arrival, not on departure.
    holdingCover_ = false;
    if (engine::NavMeshAgent* legs = agent.Get(); legs != nullptr && legs->IsActiveAndEnabled()) {
        legs->stoppingDistance = kCoverStoppingDistance;
        legs->speed = kCoverSpeed;
        // The destination is given once; EngageFromCover leaves the agent to finish this run.
        legs->SetDestination(cover->GetObject().Position());
    }
}

// May be called without a cover point. The tactic is changed only from InCover, so a hit on a
// soldier that is checking on its target does not end that search.
void SoldierNPC::LeaveCover() {
    if (BraskFPS::Cover* cover = currentCover.Get()) {
        cover->occupied = false;
    }
    currentCover = nullptr;
    holdingCover_ = false;
    if (tactic_ == Tactic::InCover) {
        tactic_ = Tactic::InTheOpen;
    }
}

// The state and the agent's path are left to Engage, which resets both when it finds no target.
// That happens in the same tick when the target was given up during the choice, and no earlier
// than the next when CheckOnTarget gave up.
void SoldierNPC::ReturnToIdle() {
    LeaveCover();
    tactic_ = Tactic::InTheOpen;
    currentTarget = nullptr;
}

void SoldierNPC::AlertVision() {
    BraskFPS::NPCVision* eyes = vision.Get();
    if (eyes == nullptr) {
        return;
    }
    engine::Collider* camera = eyes->playerCollider.Get();
    // A collider already listed ends the call without touching the flag, so repeated hits and
    // shots add no duplicates. Without a list only the flag is set.
    if (auto& potential = eyes->potentialTargets) {
        if (std::find(potential->begin(), potential->end(), camera) != potential->end()) {
            return;
        }
        if (camera != nullptr) {
            potential->emplace_back(camera);
        }
    }
    eyes->playerDetected = true;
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
    if (tactic_ == Tactic::InCover) {
        EngageFromCover(*target);
        return;
    }
    if (tactic_ == Tactic::CheckingOnTarget) {
        CheckOnTarget();
        return;
    }
    const engine::Vec3 targetPosition = target->GetObject().Position();
    const bool inRange = GroundDistance(GetObject().Position(), targetPosition) <= attackDistance;
    // The ray is cast only once the target is within range. Until both tests pass, the destination
    // is renewed every tick and so follows a moving target.
    if (!inRange || !HasLineOfSight(*target)) {
        RunTo(targetPosition);
        return;
    }
    // Drops the path left by RunTo, so the soldier stops where it can shoot instead of walking on
    // to the target.
    if (legs != nullptr && legs->IsActiveAndEnabled() && legs->HasPath()) {
        legs->ResetPath();
    }
    Face(lookPosition);
    FireWhenReady(*target);
}

void SoldierNPC::EngageFromCover(const engine::Collider& target) {
    // On the way it fires whenever its vision has the target in sight.
    if (!IsInCover()) {
        FireWhenReady(target);
        return;
    }
    const double now = GetWorld().GetTime().time;
    // The arrival time is taken once per stay; LeaveCover and TakeCover clear the flag for the
    // next one.
    if (!holdingCover_) {
        holdingCover_ = true;
        coverHeldSince_ = now;
    }
    Face(lastSeenPosition_);
    FireWhenReady(target);
    // The later of arrival and last sighting starts the wait. Arriving at 20 after a sighting at
    // 18, with a delay of 4, it steps out just after 24; a sighting at 22 moves that to just after
    // 26.
    if (now - std::max(coverHeldSince_, lastSeenAt_) > coverCheckDelay) {
        // Out of sight too long from here: it steps out to look where it last saw the target.
        LeaveCover();
        tactic_ = Tactic::CheckingOnTarget;
    }
}

// Only a sighting or a newly set target moves the last seen position, so the soldier walks to a
// fixed spot. If it cannot get there, the give-up time in ChooseTargetByVision ends the search.
void SoldierNPC::CheckOnTarget() {
    if (GroundDistance(GetObject().Position(), lastSeenPosition_) <= kCheckedDistance) {
        // Nothing there: the soldier gives up.
        ReturnToIdle();
        return;
    }
    RunTo(lastSeenPosition_);
}

void SoldierNPC::RunTo(engine::Vec3 point) {
    if (engine::NavMeshAgent* legs = agent.Get(); legs != nullptr && legs->IsActiveAndEnabled()) {
        // Both values are set on each call because TakeCover leaves its own speed and stopping
        // distance on the agent.
        legs->speed = runSpeed;
        legs->stoppingDistance = 0.0f;
        legs->SetDestination(GroundPoint(point, GetObject()));
    }
}

void SoldierNPC::Face(engine::Vec3 point) {
    engine::Object& self = GetObject();
    engine::Vec3 facing = point - self.Position();
    // Height is dropped to keep the body upright. A point straight above or below then gives no
    // direction, and the old rotation stays.
    facing.y = 0.0f;
    if (engine::Length(facing) > 1e-4f) {
        self.SetRotation(engine::LookRotation(engine::Normalized(facing)));
    }
}

void SoldierNPC::FireWhenReady(const engine::Collider& target) {
    const double now = GetWorld().GetTime().time;
    if (now < nextShotAt_) {
        return;
    }
    const engine::Collider* shotAt = &target;
    if (const BraskFPS::NPCVision* eyes = vision.Get()) {
        // Only at what its vision has in sight.
        shotAt = eyes->SelectBestTarget(true);
        if (shotAt == nullptr) {
            return;
        }
    }
    if (GroundDistance(GetObject().Position(), shotAt->GetObject().Position()) > attackDistance ||
        !HasLineOfSight(*shotAt)) {
        return;
    }
    // Set only when a shot really goes off, so a soldier whose view was blocked fires as soon as
    // it clears. Counting from now means missed shots are not made up: after one at 10.0 with an
    // interval of 0.6, the next comes at 10.6 or later.
    nextShotAt_ = now + fireInterval;
    Fire(*shotAt);
}

// Sight was tested from the eyes but the shot leaves from the fire point, so the two rays can meet
// different things. Sound and animation come first and play even when the muzzle is too close to
// the aim point for a ray.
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
    // Damage without an attacker, from itself or from its own side falls to the other branch and
    // is blamed on the player. In both branches a target it already has is kept.
    if (other != nullptr && other != this && other->fraction != fraction) {
        // A fight between sides: the soldier shoots back at the one who hit it.
        if (currentTarget == nullptr) {
            Track(other->GetObject().GetComponent<engine::Collider>());
        }
    } else {
        // Anything else means the player.
        AlertVision();
        if (currentTarget == nullptr) {
            Track(PlayerCollider(GetWorld()));
        }
    }
    // Done even when the soldier survives: its position is known, so the next tick may search for
    // cover afresh.
    LeaveCover();
    if (health <= 0.0f) {
        Die();
    }
}

// With vision the shot only alerts it, and a target follows once the vision selects one. Without
// vision the player becomes the target at once, seen or not, and the next tick drops it again if
// it is beyond the tracking distance.
void SoldierNPC::HearShot() {
    if (IsDead()) {
        return;
    }
    if (vision != nullptr) {
        AlertVision();
        return;
    }
    if (currentTarget != nullptr) {
        return;
    }
    if (engine::Collider* player = PlayerCollider(GetWorld()); player != nullptr && !IsDown(*player)) {
        currentTarget = player;
    }
}

void SoldierNPC::Die() {
    LeaveCover();
    // From here on OnTick, Hit and HearShot return at once, so nothing moves the body or kills it
    // twice.
    state_ = State::Dead;
    currentTarget = nullptr;
    engine::Object& self = GetObject();
    self.SetLayer(DeadLayer());
    // The standing collider goes, so the body parts below it can be searched; they become plain
    // searchable flesh on the default layer, still linked to the soldier's loot.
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
    if (AimIKLite* solver = aimIK.Get()) {
        solver->SetEnabled(false);
    }
    auto& living = BraskFPS::CoverList::sceneActiveNPC;
    if (auto it = std::find(living.begin(), living.end(), this); it != living.end()) {
        living.erase(it);
    }
    // Invoked last, so listeners find the body already searchable and the soldier off the list of
    // the living.
    onDeath.Invoke();
}

void SoldierNPC::RegisterOperations(engine::Operations<SoldierNPC>& ops) {
    ops.Add("HearShot", &SoldierNPC::HearShot);
}

}  // namespace shooter
