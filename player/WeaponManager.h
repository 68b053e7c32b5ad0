#pragma once
// The player's weapon slots: which of the kit's weapons is shown and usable. Every weapon the player
// can ever hold waits as an inactive child of the weapon holder; the player has one when an item of
// the same title lies in an equipment panel. The slots switch weapons by a panel's key (at once), by
// an on-screen slot button (lowered, then raised a moment later) or by the grenade key, put away a
// weapon whose item left its panel, and restore and report the shown weapon for saves.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

class SoundManager;

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace BkInventory {
class BkInventory;
class EquipmentPanel;
class Item;
}  // namespace BkInventory

namespace shooter {
class Weapon;
}

namespace BraskFPS {

class WeaponManager : public engine::Component {
  public:
    // Every weapon of the player: the designer's entries, then the holder's weapons found when
    // created.
    std::vector<engine::Ref<shooter::Weapon>> weapons;
    // The panels that act as weapon slots; a slot's number is its position here.
    std::vector<engine::Ref<BkInventory::EquipmentPanel>> equipmentPanel;
    // Kept for the weapons' aiming.
    engine::Ref<engine::Object> scopeImage;
    // The weapon holder's animator: "Hide" lowers the weapon, "Unhide" raises it.
    engine::Ref<engine::Animator> weaponHolderAnimator;
    engine::Ref<engine::Object> tempGameobject;

  private:
    // The weapon holder (the kit's weapon sway), found when created.
    engine::Ref<engine::Object> swayTransform;
    engine::Ref<BkInventory::BkInventory> inventory;

  public:
    engine::Ref<engine::Object> scopeUI;
    // The weapon shown now, or none.
    engine::Ref<shooter::Weapon> activeWeapon;

  private:
    // What the next UnhideWeapon shows.
    engine::Ref<shooter::Weapon> weaponToUnhide;
    engine::Ref<SoundManager> soundManager;

  public:
    // Weapon name of the grenade weapon the grenade key shows.
    std::string grenadeItemName = "Grenade";

  private:
    // A switch is under way; slot keys and slot buttons wait for it.
    bool ChangingWeapon = false;

  public:
    void OnCreate() override;
    void OnTick() override;

    // Puts the shown weapon away, with the hide sound.
    void HideWeapon();
    // Shows the weapon chosen for it (if any), raises the holder and lets the next switch in 0.5 s.
    void UnhideWeapon();
    void SetChangingWeaponFalse();
    // Desktop switching: the grenade key, then each slot's key.
    void SlotInput();
    // Touch switching to slot `equipmentPanelIndexInPanels`: lowered now, hidden at 0.5 s, the new
    // weapon raised at 0.6 s.
    void MobileSlotInput(int equipmentPanelIndexInPanels);
    // Shows the weapon of a newly equipped item while no weapon is shown.
    void AutoEquip(BkInventory::Item* item);
    // Lowers, and hides 0.5 s later, the shown weapon of an item being unequipped.
    void UneqipWeapon(BkInventory::Item* item);
    // An equipment panel lost this item: the shown weapon goes at once if it is that item's.
    void EquipmentPanelDisableRemovedWeapon(BkInventory::Item* item);
    // The same for an item destroyed since it was equipped, known only by its title now.
    void EquipmentPanelDisableRemovedWeapon(std::string_view itemTitle);
    // Slot number of the shown weapon, or -1; what a save stores.
    int GetActiveWeaponIndex() const;
    // Shows the weapon of a slot straight away, without lowering first; what a load does.
    void ActivateByIndexOnLoad(int equipmentPanelIndexInPanels);
    shooter::Weapon* GetWeapon(const BkInventory::Item* item) const;
    shooter::Weapon* GetWeapon(std::string_view name) const;
    void HideWeaponOnDeath();
    void UnhideWeaponOnRespawn();
    // Puts the shown weapon away while a building is placed; activeWeapon keeps naming it.
    void HideAll();
    // Brings back the shown weapon HideAll put away, when the building is given up.
    void UnhideAll();

    static void RegisterOperations(engine::Operations<WeaponManager>& ops);

  private:
    void PlayHolder(std::string_view state);
    void PlayWeaponSound(bool hide);
    // Chooses every weapon drawn from the panel's item as the one to show, handing it that item.
    void ChooseWeaponsOf(BkInventory::Item& item);
    // The panel of slot `index` when that slot exists and holds an item.
    BkInventory::EquipmentPanel* EquippedSlot(int index) const;
};

}  // namespace BraskFPS
