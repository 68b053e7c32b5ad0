#pragma once
// The whole player rig with its equipment, built in the order its parts find each other: the
// inventory window, the buildings, the camera and weapons, and the HUD with the interaction.

#include "content/Buildings.h"
#include "content/HudRig.h"
#include "content/InventoryRig.h"
#include "content/WeaponRig.h"

#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

struct EquipmentRig {
    InventoryRig inventory;
    Buildings buildings;
    WeaponRig hands;
    HudRig hud;

    // `itemTemplates` from ItemTemplates::Create pay for the buildings.
    static EquipmentRig Build(engine::World& world, const std::vector<engine::Object*>& itemTemplates,
                              InventoryRig::Pouches pouches = InventoryRig::Pouches::None);
};

}  // namespace content
