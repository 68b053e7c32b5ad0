#pragma once
// The default game's inventory window as a designer would lay it out: a canvas holding the 5 × 4
// backpack, a 4 × 4 loot panel, two weapon holsters and (for the game's player) a grenade pouch, with the
// window controller, the interface sounds and a player to drop items in front of. It answers the pointer
// through the world's event system, which a world made from engine::WorldDef::Defaults() has from its first
// frame.

#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace BkInventory {
class BkInventory;
class EquipmentPanel;
}  // namespace BkInventory

class SoundManager;

namespace content {

struct InventoryRig {
    engine::Object* player = nullptr;
    engine::Object* canvas = nullptr;
    BkInventory::BkInventory* inventory = nullptr;
    // The item types the panels hold.
    static constexpr const char* kWeaponType = "Weapon";
    static constexpr const char* kGrenadeType = "Grenade";

    // Primary holster (a long gun) first, then the sidearm's, then the grenade pouch if there is one.
    std::vector<BkInventory::EquipmentPanel*> panels;
    SoundManager* sounds = nullptr;

    // Which panels the window has besides the two holsters.
    enum class Pouches { None, Grenade };

    // Builds the rig in `world`; the inventory lays out its grids before this returns. A world
    // without an event system gets a log line and a window that ignores the pointer.
    static InventoryRig Build(engine::World& world, Pouches pouches = Pouches::None);
};

}  // namespace content
