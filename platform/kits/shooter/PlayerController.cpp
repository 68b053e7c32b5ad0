#include "platform/kits/shooter/PlayerController.h"

#include "inventory/InventoryManager.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/SolidRaycast.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "player/InputManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shooter {


namespace {

// How far past the capsule's lowest point the ground still counts as under the feet.
constexpr float kGroundReach = 0.1f;
// Swimming: how quickly the body closes on its floating depth, per second per unit of depth.
constexpr float kBuoyancy = 4.0f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void PlayerController::OnCreate() {
    engine::Object& self = GetObject();
    // The controller moves through the physics; a player built without a body gets one.
    capsule_ = self.GetComponent<engine::CapsuleCollider>();
    if (capsule_ == nullptr) {
        auto* capsule = self.AddComponent<engine::CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = standHeight;
        capsule_ = capsule;
    }
    body_ = self.GetComponent<engine::Rigidbody>();
    if (body_ == nullptr) {
        body_ = self.AddComponent<engine::Rigidbody>();
    }
    // Turning is the look's business, never the contacts'.
    body_->freezeRotation = true;

    if (cameraHolder == nullptr) {
        if (engine::Object* holder = self.FindChild("Camera Holder")) {
            cameraHolder = holder;
        } else if (engine::Camera* camera = engine::Camera::Main(GetWorld())) {
            cameraHolder = &camera->GetObject();
        }
    }
    if (inputManager == nullptr) {
        inputManager = GetWorld().FindFirst<InputManager>();
    }
    bodyDirection_ = self.LocalEulerAngles();
    if (engine::Object* holder = cameraHolder.Get()) {
        const engine::Vec3 euler = holder->LocalEulerAngles();
        targetDirection = {euler.x, euler.y};
        cameraHeight_ = holder->LocalPosition().y;
    }
}

void PlayerController::OnDisable() {
    // Whatever it was walking at, a switched-off controller leaves the body standing.
    if (engine::Rigidbody* rb = body_.Get()) {
        rb->velocity.x = 0.0f;
        rb->velocity.z = 0.0f;
        rb->useGravity = true;
    }
    jumpRequested_ = false;
}

engine::Vec2 PlayerController::MoveInput() const {
    if (!canMove || PlayerStats::isPlayerDead) {
        return engine::Vec2{0.0f};
    }
    engine::Vec2 move = InputManager::useMobileInput
                            ? InputManager::joystickInputVector
                            : engine::Vec2{InputManager::horizontalFactor, InputManager::verticalFactor};
    const float length = engine::Length(move);
    return length > 1.0f ? move / length : move;
}

engine::Vec2 PlayerController::LookInput() const {
    if (BkInventory::InventoryManager::showInventory || PlayerStats::isPlayerDead) {
        return engine::Vec2{0.0f};
    }
    if (InputManager::useMobileInput) {
        return InputManager::touchPanelLook * touchLookScale;
    }
    const auto& input = GetWorld().Service<engine::Input>();
    return {input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")};
}

bool PlayerController::IsMoving() const {
    if (InputManager::joystickInputVector != engine::Vec2{0.0f}) {
        return true;
    }
    const auto* input = GetWorld().FindService<engine::Input>();
    return input != nullptr && (input->GetAxis("Horizontal") != 0.0f || input->GetAxis("Vertical") != 0.0f);
}

bool PlayerController::ProbeGround() const {
    const engine::CapsuleCollider* capsule = capsule_.Get();
    if (capsule == nullptr) {
        return false;
    }
    const engine::Object& self = GetObject();
    const engine::Vec3 centre = self.TransformPoint(capsule->center);
    const float reach = capsule->height * 0.5f * self.LossyScale().y + kGroundReach;
    // The ray starts inside the own capsule, so that one is never hit.
    return kits::FirstSolidHit(GetWorld(), {centre, -engine::Vectors::up}, reach,
                               engine::Layers::kDefaultRaycastLayers)
        .has_value();
}

bool PlayerController::HeadroomFor(float height) const {
    const engine::CapsuleCollider* capsule = capsule_.Get();
    if (capsule == nullptr || height <= capsule->height) {
        return true;
    }
    const engine::Object& self = GetObject();
    const float scale = self.LossyScale().y;
    const engine::Vec3 centre = self.TransformPoint(capsule->center);
    const float reach = (capsule->height * 0.5f + height - capsule->height) * scale;
    return !kits::FirstSolidHit(GetWorld(), {centre, engine::Vectors::up}, reach,
                                engine::Layers::kDefaultRaycastLayers)
                .has_value();
}

void PlayerController::ToggleCrouch() {
    if (isCrouching && !HeadroomFor(standHeight)) {
        return;
    }
    isCrouching = !isCrouching;
    ApplyCrouch();
}

void PlayerController::ApplyCrouch() {
    engine::CapsuleCollider* capsule = capsule_.Get();
    if (capsule == nullptr) {
        return;
    }
    const float height = isCrouching ? crouchHeight : standHeight;
    const float drop = standHeight - height;
    // Feet stay put: the shorter capsule's centre moves down by half the difference.
    capsule->height = height;
    capsule->center.y = -drop * 0.5f;
    if (engine::Object* holder = cameraHolder.Get()) {
        engine::Vec3 p = holder->LocalPosition();
        p.y = cameraHeight_ - drop;
        holder->SetLocalPosition(p);
    }
}

void PlayerController::Jump() { jumpRequested_ = true; }

void PlayerController::OnPhysicsTick() {
    engine::Rigidbody* rb = body_.Get();
    if (rb == nullptr) {
        return;
    }
    // The crouch flag is shared: a load or another component may have changed it.
    if (const engine::CapsuleCollider* capsule = capsule_.Get();
        capsule != nullptr && capsule->height != (isCrouching ? crouchHeight : standHeight)) {
        ApplyCrouch();
    }
    grounded_ = ProbeGround();

    const engine::Vec2 move = MoveInput();
    float speed = walkSpeed;
    if (isSwimming) {
        speed = swimSpeed;
    } else if (isCrouching) {
        speed = crouchSpeed;
    } else if (const InputManager* input = inputManager.Get(); input != nullptr && input->IsRunning()) {
        speed = runSpeed;
    }
    const engine::Object& self = GetObject();
    engine::Vec3 forward = self.Forward();
    forward.y = 0.0f;
    forward = engine::Normalized(forward);
    const engine::Vec3 right = engine::Cross(engine::Vectors::up, forward);
    const engine::Vec3 wish = (right * move.x + forward * move.y) * speed;

    engine::Vec3 velocity = rb->velocity;
    velocity.x = wish.x;
    velocity.z = wish.z;
    const bool jump = std::exchange(jumpRequested_, false) && canMove && !PlayerStats::isPlayerDead;
    if (isSwimming && waterSurfaceHeight != kNoWater) {
        // Afloat: no gravity; the body rises or sinks towards its floating depth, and jumping
        // kicks it up through the surface.
        rb->useGravity = false;
        const float floatAt = waterSurfaceHeight - swimDepth;
        velocity.y = std::clamp((floatAt - self.Position().y) * kBuoyancy, -swimSpeed, swimSpeed);
        if (jump) {
            velocity.y = jumpSpeed;
        }
    } else {
        rb->useGravity = true;
        if (jump && grounded_) {
            velocity.y = jumpSpeed;
        }
    }
    rb->velocity = velocity;
}

void PlayerController::OnTick() {
    const auto& input = GetWorld().Service<engine::Input>();
    const InputManager* keys = inputManager.Get();
    if (input.GetKeyDown(keys != nullptr ? keys->Crouch : engine::KeyCode::C)) {
        ToggleCrouch();
    }
    if (input.GetKeyDown(keys != nullptr ? keys->Jump : engine::KeyCode::Space)) {
        Jump();
    }

    // The smoothed delta eases towards this frame's input over `smoothing` frames; it adds up to the
    // same turn, only spread out.
    const engine::Vec2 delta = LookInput() * sensitivity;
    smoothMouse.x = Lerp(smoothMouse.x, delta.x, 1.0f / std::max(smoothing.x, 1.0f));
    smoothMouse.y = Lerp(smoothMouse.y, delta.y, 1.0f / std::max(smoothing.y, 1.0f));
    mouseAbsolute += smoothMouse;
    mouseAbsolute.y = std::clamp(mouseAbsolute.y, -pitchLimit, pitchLimit);
    ApplyLook();
}

void PlayerController::ApplyLook() {
    // Both turns are rebuilt from the resting directions each frame, so restoring the look state
    // from a save puts the view exactly where it was.
    const engine::Quat cameraRest = engine::Euler(targetDirection.x, targetDirection.y, 0.0f);
    if (engine::Object* holder = cameraHolder.Get()) {
        const engine::Quat pitch =
            engine::AngleAxis(-mouseAbsolute.y, engine::Rotate(cameraRest, engine::Vectors::right));
        holder->SetLocalRotation(pitch * cameraRest);
    }
    const engine::Quat bodyRest = engine::Euler(bodyDirection_);
    const engine::Quat yaw = engine::AngleAxis(mouseAbsolute.x, engine::Vectors::up);
    const engine::Quat turned = yaw * bodyRest;
    if (GetObject().LocalRotation() != turned) {
        GetObject().SetLocalRotation(turned);
    }
}

void PlayerController::RegisterOperations(engine::Operations<PlayerController>& ops) {
    ops.Add("ToggleCrouch", &PlayerController::ToggleCrouch);
    ops.Add("Jump", &PlayerController::Jump);
}

}  // namespace shooter
