#pragma once
// Manning the train's turret. Stepping into the turret's trigger volume offers an on-screen button;
// pressing it hands the view to the turret's camera and switches the player's controller off, and
// the gun then turns towards the point the player touches or points at, up to 50 degrees either
// way in pitch and yaw. Pressing again gives control back.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

#include <optional>

namespace engine {
class Object;
}

class GunController : public engine::Component {
  public:
    // The turret's camera, shown while the turret is manned.
    engine::Ref<engine::Object> CameraShootel;
    // The part that turns.
    engine::Ref<engine::Object> Gun;
    // The player, whose controller is off while the turret is manned.
    engine::Ref<engine::Object> PlayerObejct;
    // Carries the button that mans and leaves the turret.
    engine::Ref<engine::Object> ButtonToActivate;
    // The latest pitch and yaw aimed at, and the designer's roll, in degrees.
    float ValueX = 0.0f;
    float ValueY = 0.0f;
    float ValueZ = 0.0f;
    // Euler angles the gun turns towards.
    engine::Vec3 CurrentRotation{0.0f};
    bool UsingGun = false;

    void OnPhysicsTick() override;
    void OnTick() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Mans the turret, or leaves it; the button's action.
    void StartUsing();

    static void RegisterOperations(engine::Operations<GunController>& ops);

  private:
    // Where the player points on screen: the latest touch while a finger is down, where the last
    // finger lifted until the mouse moves, and the mouse otherwise (as a touch screen's pointer).
    engine::Vec2 PointerPosition();
    void SetPlayerControl(bool enabled);

    engine::Vec2 pointer_{0.0f};
    std::optional<engine::Vec2> lastMouse_;
};
