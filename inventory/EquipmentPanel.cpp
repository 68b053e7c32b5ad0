/*
 * Compares, on every tick, the item now equipped with the one last reported, and turns a
 * difference into a signal. Code that fills or empties equipedItem therefore needs to call nothing
 * here. lastItem, reporting_ and reportedTitle_ together form the memory of the last report, and
 * are set and cleared together.
 */
#include "inventory/EquipmentPanel.h"

#include "inventory/Item.h"
#include "platform/core/World.h"
#include "player/WeaponManager.h"

namespace BkInventory {

void EquipmentPanel::RegisterOperations(engine::Operations<EquipmentPanel>& ops) {
    ops.Add("Local_EquipmentPanelDisableRemovedWeapon",
            &EquipmentPanel::Local_EquipmentPanelDisableRemovedWeapon);
}

void EquipmentPanel::OnTick() {
    const bool reportedGone = reporting_ && lastItem == nullptr;
    if (Item* equiped = equipedItem.Get(); equiped != nullptr && lastItem == nullptr && !reportedGone) {
        lastItem = equiped;
        reporting_ = true;
        reportedTitle_ = equiped->title;
        OnItemEquip.Invoke();
        return;
    }
    // A destroyed reported item is reported gone even when another took its place meanwhile;
    // the newcomer is reported on the next tick.
    if ((equipedItem == nullptr && lastItem != nullptr) || reportedGone) {
        // Must come before the clearing below: it finds the weapon through lastItem, or through
        // reportedTitle_ once that item is destroyed.
        Local_EquipmentPanelDisableRemovedWeapon();
        OnItemRemove.Invoke();
        lastItem = nullptr;
        reporting_ = false;
        reportedTitle_.clear();
    }
}

void EquipmentPanel::Local_EquipmentPanelDisableRemovedWeapon() {
    BraskFPS::WeaponManager* weapons = GetWorld().FindFirst<BraskFPS::WeaponManager>();
    if (weapons == nullptr) {
        return;
    }
    if (Item* last = lastItem.Get()) {
        weapons->EquipmentPanelDisableRemovedWeapon(last);
    } else if (reporting_) {
        weapons->EquipmentPanelDisableRemovedWeapon(std::string_view(reportedTitle_));
    }
}

}  // namespace BkInventory
