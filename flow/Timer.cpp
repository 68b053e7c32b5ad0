/*
 * Counts down by deltaTime on each tick while running, redrawing the text after each step. The
 * tick that uses up the time only draws it; the next one switches the objects and clears the
 * running flag, so the ending happens once.
 */
#include "flow/Timer.h"

#include "flow/Activation.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {
// A whole number padded with zeros to at least two digits, the sign in front ("07", "-01", "125").
std::string TwoDigits(double whole) {
    char digits[400];  // the widest double printed in full
    // The sign is kept out of the padded width, or -1 would print as "-1" rather than "-01".
    std::snprintf(digits, sizeof digits, "%02.0f", std::fabs(whole));
    return (whole < 0.0 ? "-" : "") + std::string(digits);
}
}  // namespace

void Timer::OnStart() { timerIsRunning = true; }

void Timer::OnTick() {
    if (!timerIsRunning) {
        return;
    }
    if (timeRemaining > 0.0f) {
        timeRemaining -= GetWorld().GetTime().deltaTime;
        DisplayTime(timeRemaining);
        return;
    }
    SetActiveIfSet(UIGameOver, true);
    SetActiveIfSet(IUPrincepal, false);
    SetActiveIfSet(Enemy, false);
    timeRemaining = 0.0f;
    timerIsRunning = false;
}

void Timer::DisplayTime(float timeToDisplay) {
    if (engine::Text* text = timeText.Get()) {
        text->text = Format(timeToDisplay);
    }
}

std::string Timer::Format(float timeToDisplay) {
    // With 59.5 left, t is 60.5, giving 1 minute and 0 seconds: "01:00".
    const float t = timeToDisplay + 1.0f;
    const float minutes = std::floor(t / 60.0f);
    const float seconds = std::floor(std::fmod(t, 60.0f));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}
