#pragma once
// Scenes for the train journey's tests, built in code on top of the kits' scene (solid boxes and
// the player rig, 0.02 s frames with one physics step each): an on-screen HUD canvas for buttons,
// finger taps and key taps through the input. Every scene starts from fresh class-wide values.

#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace traintest {

using kittest::kFrame;

// The angle in degrees between two rotations.
inline float Apart(engine::Quat a, engine::Quat b) { return engine::Angle(a, b); }

class TrainScene : public kittest::KitScene {
  public:
    TrainScene() {
        world.Service<engine::EventSystem>();
        hud = &world.CreateObject("HUD");
        hud->AddComponent<engine::Canvas>();
    }

    void Step(float deltaTime = kFrame) { world.Step(deltaTime); }
    // A key held for one frame.
    void Tap(engine::KeyCode key, float deltaTime = kFrame) {
        GetInput().PressKey(key);
        Step(deltaTime);
        GetInput().ReleaseKey(key);
    }
    // A finger put down on a screen point for a frame and lifted in the next: an on-screen
    // button's press that leaves the mouse look alone.
    void TouchTap(engine::Vec2 at) {
        GetInput().SetTouch(0, at);
        Step();
        GetInput().EndTouch(0);
        Step();
    }

    // A 160 × 80 button on the HUD centred at `centre` on screen, with no action, hidden.
    engine::Button& ScreenButton(const std::string& name, engine::Vec2 centre) {
        engine::Object& o = world.CreateObject(name, hud);
        auto* rect = o.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = centre;
        rect->SetSize({160.0f, 80.0f});
        o.AddComponent<engine::Image>();
        auto* button = o.AddComponent<engine::Button>();
        o.SetActive(false);
        return *button;
    }
    bool Shown(const engine::Object& o) const { return o.ActiveSelf(); }
    bool Shown(const engine::Component& c) const { return Shown(c.GetObject()); }

    engine::Object* hud = nullptr;
};

}  // namespace traintest
