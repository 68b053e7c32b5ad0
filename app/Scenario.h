#pragma once
// A scripted play of the game: what the player does and when, and what must have happened by then.
// Read from a small JSON file (the README describes it):
//
//   { "name": "menu to gameplay", "seed": 7, "frame": 0.02, "scene": 0, "length": 30,
//     "steps": [ { "at": 1.0, "do": "click", "target": "Continue Button" },
//                { "at": 6.0, "expect": "log", "text": "Load started" },
//                { "at": 6.0, "expect": "scene", "equals": 2 } ] }
//
// Every step happens at its time in seconds of unscaled (real) time since the start, so that a
// paused game still takes input; steps of the same time keep the file's order.

#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScenarioStep {
    enum class Kind {
        // Inputs.
        Press,      // key held from now on ("key")
        Release,    // key let go ("key")
        Tap,        // key held for one frame ("key")
        Axis,       // named axis held at "value" ("axis")
        ClearAxis,  // named axis back to what the keys and pointer give ("axis")
        Pointer,    // pointer moved to "x", "y" on screen
        Motion,     // pointer motion of "x", "y" this frame (mouse look)
        Mouse,      // mouse "button" held or let go ("held")
        Touch,      // finger "finger" down or moved to "x", "y"
        Lift,       // finger "finger" lifted
        Click,      // a finger tap on the centre of the on-screen element named "target"
        Look,       // the player's view turned to the scene object named "target"
        // Expectations.
        ExpectLog,    // a log line containing "text" written by now ("expect": "log")
        ExpectValue,  // the value named by "expect" within "min" … "max" (or "equals") now
    };

    Kind kind = Kind::Tap;
    double at = 0.0;
    engine::KeyCode key = engine::KeyCode::None;
    // The key, axis, target, text or value name as written.
    std::string name;
    float value = 0.0f;
    engine::Vec2 point{0.0f};
    int index = 0;  // mouse button or finger
    bool held = true;
    double min = 0.0;
    double max = 0.0;

    bool IsExpectation() const { return kind == Kind::ExpectLog || kind == Kind::ExpectValue; }
    // How the timeline writes it: "tap E", "click \"Pause\"", "expect scene in 2 … 2".
    std::string Describe() const;
};

struct Scenario {
    std::string name;
    std::uint32_t seed = 1;
    // Every frame lasts this long.
    float frame = 0.02f;
    // Build index the play starts in.
    int scene = 0;
    // Seconds of play; by default until a second after the last step.
    double length = 0.0;
    // In time order.
    std::vector<ScenarioStep> steps;

    // A scenario from JSON text; none, after a log line naming `source` and the fault, when the
    // text is not a scenario.
    static std::optional<Scenario> Parse(std::string_view text, std::string_view source);
    // The same from a file (at most 1 MB).
    static std::optional<Scenario> Load(const std::filesystem::path& file);
};

}  // namespace app
