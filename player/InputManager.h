#pragma once
// The input settings: the keyboard bindings, the touch-mode switch and the eased movement axes
// that the shooter kit reads.

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

class InputManager : public engine::Component {
  public:
    // Designer switch: touch controls instead of keyboard and mouse.
    bool _useMobileInput = false;
    // The touch-mode switch the whole game reads; copied from _useMobileInput when created, so it
    // holds before any other component's first frame tick.
    static bool useMobileInput;

    engine::KeyCode Crouch = engine::KeyCode::C;
    engine::KeyCode Run = engine::KeyCode::LeftShift;
    engine::KeyCode Jump = engine::KeyCode::Space;
    engine::KeyCode LeanLeft = engine::KeyCode::Q;
    engine::KeyCode LeanRight = engine::KeyCode::E;
    engine::KeyCode Fire = engine::KeyCode::Mouse0;
    engine::KeyCode Aim = engine::KeyCode::Mouse1;
    engine::KeyCode Use = engine::KeyCode::F;
    engine::KeyCode DropWeapon = engine::KeyCode::X;
    engine::KeyCode Reload = engine::KeyCode::R;
    engine::KeyCode FiremodeSingle = engine::KeyCode::V;
    engine::KeyCode FiremodeAuto = engine::KeyCode::B;
    engine::KeyCode Inventory = engine::KeyCode::Tab;

    // Written by the kit's on-screen joystick and touch look panel.
    static engine::Vec2 joystickInputVector;
    static engine::Vec2 touchPanelLook;

  private:
    // How fast the eased axes follow the input axes, per second.
    float playerBodyMovementSmoothness = 5.0f;

  public:
    // Eased movement axes, read by the kit.
    static float horizontalFactor;
    static float verticalFactor;

    void OnCreate() override;
    void OnTick() override;

    // True while the Run key is held.
    bool IsRunning() const;
};
