#pragma once
// What the default game's levels copy from, made once when the build list is set up and kept for
// the whole run: the item templates, the soldier as the character catalogue knows him ("Raider",
// with a few things in his pockets), the cover point, the zombie, and the player rig. Made once, so
// that a level loaded again and again does not pile up templates, and so that the rig the run keeps
// across levels and every level's catalogue name the same items.

#include <string_view>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

struct GameTemplates {
    // The soldier's name in the character catalogue; a load lays saved soldiers out again by it.
    static constexpr std::string_view kSoldierName = "Raider";

    std::vector<engine::Object*> items;
    engine::Object* soldier = nullptr;
    engine::Object* coverPoint = nullptr;
    engine::Object* zombie = nullptr;
    // Held inactive and kept across scene loads: it never plays itself.
    engine::Object* playerRig = nullptr;

    static GameTemplates Create(engine::World& world);
};

}  // namespace content
