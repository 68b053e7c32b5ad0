#pragma once
// The shooter kit's first-person controller, stood in: walks, runs, crouches, jumps and swims the
// player's body through the physics (a capsule rigid body, so walls and floors hold it), and turns
// the body and the camera from the look input. Movement follows the input settings' eased axes on
// desktop and the on-screen joystick in touch mode; the look ignores its input while the inventory
// window is open, and nothing moves while the player is dead. Switching the component off (the
// turret does) stops all of it.
//
// The class-wide flags are shared with the game: the timed action panel forbids movement, the
// perception code reads the crouch flag, the water volumes set the swimming flag and surface height.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

class InputManager;

namespace engine {
class CapsuleCollider;
class Object;
class Rigidbody;
}  // namespace engine

namespace shooter {

class PlayerController : public engine::Component {
  public:
    // The surface height that stands for no water.
    static constexpr float kNoWater = -9999.0f;

    // Cleared while something (a timed action) forbids walking; looking still works.
    static bool canMove;
    static bool isCrouching;
    static bool isSwimming;
    // World height of the surface of the water the player swims in; kNoWater out of water.
    static float waterSurfaceHeight;

    // The object the look pitches: the camera holder. Found when created if not set: the child
    // named "Camera Holder", else the main camera's object.
    engine::Ref<engine::Object> cameraHolder;
    engine::Ref<InputManager> inputManager;

    float walkSpeed = 4.0f;
    float runSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float swimSpeed = 3.0f;
    // Upward speed of a jump, world units per second.
    float jumpSpeed = 5.0f;
    // Capsule heights standing and crouched; crouching keeps the feet where they are.
    float standHeight = 2.0f;
    float crouchHeight = 1.2f;
    float radius = 0.4f;
    // How far below the water surface the body's centre floats while swimming.
    float swimDepth = 0.6f;

    // Look: degrees per unit of look input, the smoothing of the look delta (frames of easing) and
    // the pitch limit either side of level.
    engine::Vec2 sensitivity{2.0f, 2.0f};
    engine::Vec2 smoothing{3.0f, 3.0f};
    float pitchLimit = 90.0f;
    // Touch look input is in screen units; this brings it to mouse-axis units.
    float touchLookScale = 0.1f;

    // The look state a save holds: the camera holder's resting direction (pitch, yaw) that the look
    // is measured from, the accumulated look angles (yaw, pitch) and the smoothed look delta.
    engine::Vec2 targetDirection{0.0f};
    engine::Vec2 mouseAbsolute{0.0f};
    engine::Vec2 smoothMouse{0.0f};

    void OnCreate() override;
    void OnDisable() override;
    void OnPhysicsTick() override;
    void OnTick() override;

    // A movement axis or the touch joystick is off centre.
    bool IsMoving() const;
    // This frame's look input (mouse axes, or the touch look panel in touch mode); none while the
    // inventory window is open or the player is dead.
    engine::Vec2 LookInput() const;
    // Standing on something solid, as of the latest physics tick.
    bool IsGrounded() const { return grounded_; }
    // Crouch and stand up again; stays crouched when there is no room overhead. Bound to the crouch
    // key, and to an on-screen button in touch mode.
    void ToggleCrouch();
    // Jumps at the next physics tick if standing on something; bound to an on-screen button too.
    void Jump();

    static void RegisterOperations(engine::Operations<PlayerController>& ops);

  private:
    engine::Vec2 MoveInput() const;
    // Looks straight down from the capsule's centre for a solid surface within the capsule's reach.
    bool ProbeGround() const;
    bool HeadroomFor(float height) const;
    void ApplyCrouch();
    void ApplyLook();

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    // The body's resting yaw that the accumulated look turns from.
    engine::Vec3 bodyDirection_{0.0f};
    // The camera holder's standing height, from which crouching lowers it.
    float cameraHeight_ = 0.0f;
    bool jumpRequested_ = false;
    bool grounded_ = false;
};

}  // namespace shooter
