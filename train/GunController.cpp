#include "train/GunController.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace {

// Degrees of turn per unit of the aiming ray's direction, and so the limit either way.
constexpr float kAimRange = 50.0f;
// Fraction of the remaining turn the gun closes per second of frame time.
constexpr float kTurnRate = 10.0f;

}  // namespace

void GunController::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Player")) {
        return;
    }
    engine::Object* holder = ButtonToActivate.Get();
    if (holder == nullptr) {
        return;
    }
    holder->SetActive(true);
    // Replacing the action list, rather than adding to it, keeps one press to one toggle however
    // often the player has come in.
    if (auto* button = holder->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Ref<engine::Component>(this), "StartUsing");
    }
}

void GunController::OnTriggerExit(engine::Collider& other) {
    // Leaving the volume does not leave the turret.
    if (other.GetObject().CompareTag("Player")) {
        if (engine::Object* holder = ButtonToActivate.Get()) {
            holder->SetActive(false);
        }
    }
}

void GunController::StartUsing() { UsingGun = !UsingGun; }

void GunController::OnPhysicsTick() {
    if (!UsingGun) {
        return;
    }
    const engine::Object* view = CameraShootel.Get();
    const auto* camera = view != nullptr ? view->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (camera == nullptr) {
        return;
    }
    const engine::Vec3 d = camera->ScreenPointToRay(PointerPosition()).direction;
    ValueX = d.y * kAimRange;
    ValueY = d.x * -kAimRange;
    CurrentRotation = {ValueX, ValueY, ValueZ};
}

void GunController::OnTick() {
    SetPlayerControl(!UsingGun);
    if (engine::Object* view = CameraShootel.Get()) {
        view->SetActive(UsingGun);
    }
    if (!UsingGun) {
        return;
    }
    if (engine::Object* gun = Gun.Get()) {
        const float t = GetWorld().GetTime().deltaTime * kTurnRate;
        gun->SetRotation(engine::Slerp(gun->Rotation(), engine::Euler(CurrentRotation), t));
    }
}

void GunController::SetPlayerControl(bool enabled) {
    engine::Object* player = PlayerObejct.Get();
    if (auto* controller = player != nullptr ? player->GetComponent<shooter::PlayerController>() : nullptr) {
        controller->SetEnabled(enabled);
    }
}

engine::Vec2 GunController::PointerPosition() {
    const auto& input = GetWorld().Service<engine::Input>();
    const engine::Vec2 mouse = input.MousePosition();
    if (input.TouchCount() > 0) {
        pointer_ = input.Touches().back().position;
    } else if (!lastMouse_ || mouse != *lastMouse_) {
        pointer_ = mouse;
    }
    lastMouse_ = mouse;
    return pointer_;
}

void GunController::RegisterOperations(engine::Operations<GunController>& ops) {
    ops.Add("StartUsing", &GunController::StartUsing);
}
