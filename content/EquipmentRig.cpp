/*
 * Runs the four builders so that each gets what it needs: the weapons take the inventory, and the
 * HUD takes inventory, weapons and buildings, so it comes last.
 */
#include "content/EquipmentRig.h"

namespace content {

EquipmentRig EquipmentRig::Build(engine::World& world, const std::vector<engine::Object*>& itemTemplates,
                                 InventoryRig::Pouches pouches) {
    EquipmentRig rig;
    rig.inventory = InventoryRig::Build(world, pouches);
    rig.buildings = Buildings::Create(world, itemTemplates);
    rig.hands = WeaponRig::Build(world, rig.inventory);
    rig.hud = HudRig::Build(world, rig.inventory, rig.hands, rig.buildings);
    return rig;
}

}  // namespace content
