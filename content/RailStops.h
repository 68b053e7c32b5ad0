#pragma once
// Two small railway stops to save in and travel between, "Junction" and "Outpost". Each has its entry
// point, a way across to the other stop, items lying about, a crate that adds random loot to its
// own on the first scene of a run, a soldier and a zombie well out of the way, the catalogue and the
// save controller, and a copy of the player rig. The rig is one object that keeps across scene
// loads; it is built once as a template, which every stop copies and a load after the player's
// death re-creates the player from.

#include <string_view>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

struct RailStops {
    static constexpr std::string_view kJunction = "Junction";
    static constexpr std::string_view kOutpost = "Outpost";
    // The soldier's name in the catalogue.
    static constexpr std::string_view kSoldierName = "Rifleman";

    // Build indices of the two stops.
    int junction = -1;
    int outpost = -1;
    std::vector<engine::Object*> itemTemplates;
    engine::Object* soldierTemplate = nullptr;
    engine::Object* zombieTemplate = nullptr;
    // Held inactive and kept across scene loads: it never plays itself.
    engine::Object* rigTemplate = nullptr;

    // Makes the templates and adds both stops to the world's build list, after any scenes already
    // in it.
    static RailStops AddTo(engine::World& world);
};

}  // namespace content
