#include "player/WeaponManager.h"

#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/Weapon.h"
#include "player/SoundManager.h"

namespace BraskFPS {

void WeaponManager::OnCreate() { soundManager = GetWorld().FindFirst<SoundManager>(); }

void WeaponManager::HideWeapon() {
    shooter::Weapon* weapon = activeWeapon.Get();
    if (weapon == nullptr) {
        return;
    }
    weapon->GetObject().SetActive(false);
    activeWeapon = nullptr;
    if (SoundManager* sounds = soundManager.Get()) {
        sounds->WeaponPicking(true);
    }
}

void WeaponManager::EquipmentPanelDisableRemovedWeapon(BkInventory::Item* item) {
    if (item == nullptr) {
        return;
    }
    EquipmentPanelDisableRemovedWeapon(std::string_view(item->title));
}

void WeaponManager::EquipmentPanelDisableRemovedWeapon(std::string_view itemTitle) {
    if (activeWeapon == nullptr || weapons.empty()) {
        return;
    }
    if (activeWeapon->weaponName == itemTitle) {
        HideWeapon();
    }
}

void WeaponManager::RegisterOperations(engine::Operations<WeaponManager>& ops) {
    ops.Add("HideWeapon", &WeaponManager::HideWeapon);
}

}  // namespace BraskFPS
