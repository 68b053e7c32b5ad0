/*
 * Each tick looks up the object tagged Player and acts on the ground distance to it: idle, then
 * chasing, then attacking as well once in reach. Nearness or a hit sets isWorried and nothing here
 * clears it, so moving out of notice range does not end a chase. Hit lowers the health and leads
 * to Die, whose dead_ flag stops both later ticks and later hits.
 */
#include "platform/kits/shooter/ZombieNPC.h"

#include "npc/NPCVision.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace shooter {

void ZombieNPC::OnStart() {
    engine::Object& self = GetObject();
    FindCharacterParts(self, agent, animator, audioSource);
    if (vision == nullptr) {
        vision = self.GetComponentInChildren<BraskFPS::NPCVision>();
    }
}

void ZombieNPC::OnTick() {
    if (dead_) {
        return;
    }
    engine::NavMeshAgent* legs = agent.Get();
    const bool walking = legs != nullptr && legs->IsActiveAndEnabled();
    const engine::Object* player = GetWorld().FindWithTag("Player");
    PlayerStats* stats = player != nullptr ? player->GetComponent<PlayerStats>() : nullptr;
    if (player == nullptr || PlayerStats::isPlayerDead) {
        // Dropping the path keeps the agent from walking on to the last destination once the
        // player is gone or dead.
        if (walking && legs->HasPath()) {
            legs->ResetPath();
        }
        return;
    }
    const float distance = GroundDistance(GetObject().Position(), player->Position());
    if (!isWorried && distance <= noticeDistance) {
        isWorried = true;
    }
    if (!isWorried) {
        return;
    }
    if (walking) {
        legs->speed = chaseSpeed;
        // Stopping short of the full reach, at 1.28 for an attackDistance of 1.6, leaves the
        // zombie inside attack range instead of on its edge.
        legs->stoppingDistance = attackDistance * 0.8f;
        legs->SetDestination(GroundPoint(player->Position(), GetObject()));
    }
    const double now = GetWorld().GetTime().time;
    // The deadline starts at 0, so the first attack can land on the first tick in reach.
    if (distance <= attackDistance && now >= nextAttackAt_ && stats != nullptr) {
        nextAttackAt_ = now + attackInterval;
        if (engine::Animator* anim = animator.Get()) {
            anim->SetTrigger("Attack");
        }
        if (engine::AudioSource* source = audioSource.Get(); source != nullptr && attackSound) {
            source->PlayOneShot(attackSound);
        }
        stats->ApplyDamage(static_cast<int>(damage));
    }
}

void ZombieNPC::Hit(float amount, engine::Object* /*attacker*/) {
    if (dead_) {
        return;
    }
    isWorried = true;
    health -= amount;
    if (health <= 0.0f) {
        Die();
    }
}

void ZombieNPC::Die() {
    // Set before anything else, so a hit arriving during the steps below, or from an onDeath
    // listener, returns at once and cannot run Die again.
    dead_ = true;
    engine::Object& self = GetObject();
    self.SetLayer(DeadLayer());
    for (engine::Collider* c : self.GetComponents<engine::Collider>()) {
        c->SetEnabled(false);
    }
    if (engine::NavMeshAgent* legs = agent.Get()) {
        legs->SetEnabled(false);
    }
    if (engine::Animator* anim = animator.Get()) {
        anim->SetBool("Dead", true);
    }
    onDeath.Invoke();
}

}  // namespace shooter
