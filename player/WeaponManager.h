#pragma once
// The player's weapon slots: which of the kit's weapons is shown. For now it only hides the shown
// weapon when the inventory item it was drawn from leaves its equipment panel.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

class SoundManager;

namespace BkInventory {
class Item;
}

namespace shooter {
class Weapon;
}

namespace BraskFPS {

class WeaponManager : public engine::Component {
  public:
    // Every weapon of the player.
    std::vector<engine::Ref<shooter::Weapon>> weapons;
    // The weapon currently shown, or none.
    engine::Ref<shooter::Weapon> activeWeapon;

    void OnCreate() override;

    // Hides the shown weapon, if any, with the hide sound.
    void HideWeapon();
    // An equipment panel lost this item: the shown weapon goes at once if it is that item's.
    void EquipmentPanelDisableRemovedWeapon(BkInventory::Item* item);
    // The same for an item destroyed since it was equipped, known only by its title now.
    void EquipmentPanelDisableRemovedWeapon(std::string_view itemTitle);

    static void RegisterOperations(engine::Operations<WeaponManager>& ops);

  private:
    engine::Ref<SoundManager> soundManager;
};

}  // namespace BraskFPS
