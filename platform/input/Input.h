#pragma once
// The per-frame input state. A driver (the app's window, a scenario, a test) writes what happened
// at any time, or is called for it at the start of each frame when the world definition names one
// (WorldDef::inputDriver); then the service turns that into this frame's state, which
// stays fixed for the whole frame: which keys and mouse buttons went down, are held or went up,
// the named axes, the pointer position and motion, the scroll and the touches. The game also
// keeps the system pointer's visibility and lock here.
//
// Axes: "Horizontal" (D or right arrow minus A or left arrow), "Vertical" (W or up minus S or
// down), "Mouse X" and "Mouse Y" (pointer motion this frame × kMouseSensitivity) and
// "Mouse ScrollWheel" (scroll this frame × kScrollSensitivity). A driver may hold any axis at a
// value of its own with SetAxis (a gamepad, a scripted run) until ClearAxis.

#include "platform/core/EngineService.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Math.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

enum class CursorLockMode { None, Locked, Confined };

class Input : public EngineService {
  public:
    static constexpr float kMouseSensitivity = 0.1f;
    static constexpr float kScrollSensitivity = 0.1f;

    explicit Input(World& world);

    // First of all services: everything else in the frame reads this frame's state.
    int Order() const override { return -1000; }
    void BeginFrame(World& world) override;

    // --- Driver side: takes effect at the start of the next frame ---------------------------------
    // A press and a release between two frames make the key go down and up in the same frame.
    void SetKey(KeyCode key, bool held);
    void PressKey(KeyCode key) { SetKey(key, true); }
    void ReleaseKey(KeyCode key) { SetKey(key, false); }
    void SetMouseButton(int button, bool held);
    void SetPointerPosition(Vec2 position);
    // Relative motion that does not move the pointer (a locked pointer still reports motion).
    void AddPointerMotion(Vec2 motion);
    void AddScroll(float notches);
    void SetAxis(std::string name, float value);
    void ClearAxis(std::string_view name);
    void SetTouch(int fingerId, Vec2 position);
    void EndTouch(int fingerId);

    // --- Game side: this frame's state --------------------------------------------------------------
    bool GetKey(KeyCode key) const { return Slot(frame_.held, key); }
    bool GetKeyDown(KeyCode key) const { return Slot(frame_.down, key); }
    bool GetKeyUp(KeyCode key) const { return Slot(frame_.up, key); }
    bool AnyKeyDown() const;
    // Buttons 0 (left), 1 (right), 2 (middle); any other number is never pressed.
    bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
    // The value of a named axis; an unknown name logs once and reads 0.
    float GetAxis(std::string_view name) const;
    Vec2 MousePosition() const { return frame_.position; }
    Vec2 MouseMotion() const { return frame_.motion; }
    float ScrollDelta() const { return frame_.scroll; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& Touches() const { return touches_; }
    // The touch at `index` of this frame's list; a default touch for an index out of range.
    Touch GetTouch(int index) const;

    // --- System pointer -----------------------------------------------------------------------------
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    CursorLockMode CursorLock() const { return cursorLock_; }
    void SetCursorLock(CursorLockMode mode) { cursorLock_ = mode; }

  private:
    using KeyFlags = std::array<bool, kKeyCodeCount>;
    static bool Slot(const KeyFlags& flags, KeyCode key) {
        const int index = static_cast<int>(key);
        return index > 0 && index < kKeyCodeCount && flags[static_cast<std::size_t>(index)];
    }
    struct PendingTouch {
        int fingerId;
        Vec2 position;
        bool ended;
    };

    // The keys, pointer and scroll of one frame. The driver writes `pending_`; each frame starts by
    // making it the frame's own, keeping only what lasts (held keys, the pointer's position).
    struct Snapshot {
        KeyFlags held{};
        KeyFlags down{};
        KeyFlags up{};
        Vec2 position{0.0f};
        Vec2 motion{0.0f};
        float scroll = 0.0f;
    };

    // The world definition's driver, run before each snapshot.
    std::function<void(Input&)> driver_;
    // Written by the driver.
    Snapshot pending_;
    std::vector<PendingTouch> pendingTouches_;
    std::map<std::string, float, std::less<>> heldAxes_;

    // This frame.
    Snapshot frame_;
    std::vector<Touch> touches_;

    bool cursorVisible_ = true;
    CursorLockMode cursorLock_ = CursorLockMode::None;
    mutable std::set<std::string, std::less<>> unknownAxesLogged_;
};

}  // namespace engine
