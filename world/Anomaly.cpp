/*
 * Makes the player pay for entering a trigger volume: the camera kicks, health drops and a sound
 * plays. The targets are looked up once, on start, and each reaction is skipped on its own if its
 * target is missing.
 */
#include "world/Anomaly.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"

void Anomaly::OnStart() {
    engine::World& world = GetWorld();
    if (const auto* controller = world.FindFirst<shooter::PlayerController>()) {
        player = &controller->GetObject();
    }
    audioSource = GetComponent<engine::AudioSource>();
    if (const engine::Camera* camera = engine::Camera::Main(world)) {
        headBobAnimator = camera->GetComponent<engine::Animator>();
    }
}

void Anomaly::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Player")) {
        return;
    }
    if (engine::Animator* kick = headBobAnimator.Get()) {
        kick->Play("CameraKick");
    }
    // Damage goes to the controller's object found on start, not to the object that entered; the
    // tag only decides whether to react.
    if (const engine::Object* body = player.Get()) {
        if (auto* stats = body->GetComponent<shooter::PlayerStats>()) {
            stats->ApplyDamage(kHitDamage);
        }
    }
    if (engine::AudioSource* source = audioSource.Get()) {
        source->PlayOneShot(anomalyEnterReaction);
    }
}
