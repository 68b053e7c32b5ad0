#pragma once
// A countdown shown as minutes and seconds. When it runs out it shows the game-over panel and takes
// away the main interface and the enemy; it does not restart by itself.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace engine {
class Object;
class Text;
}  // namespace engine

class Timer : public engine::Component {
  public:
    float timeRemaining = 10.0f;  // seconds
    // Set when first active.
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Object> IUPrincepal;
    engine::Ref<engine::Object> UIGameOver;
    engine::Ref<engine::Object> Enemy;

    void OnStart() override;
    void OnTick() override;

    // Shows `timeToDisplay` seconds as "mm:ss", one second ahead (9.5 and 9 both show 00:10).
    void DisplayTime(float timeToDisplay);
    // The text DisplayTime shows.
    static std::string Format(float timeToDisplay);
};
