/*
 * Switches the player's weapons by deactivating one weapon's object and activating another's, with
 * the holder's animation and a sound alongside. A switch plays "Hide", runs HideWeapon, puts the
 * next weapon into weaponToUnhide and ends in UnhideWeapon; keys do this within one frame, touch
 * spreads it over delayed calls. ChangingWeapon is raised when a switch begins and lowered by a
 * delayed call, and slot input is ignored in between. Delayed calls name their methods by the
 * strings listed in RegisterOperations.
 */
#include "player/WeaponManager.h"

#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/kits/shooter/WeaponSway.h"
#include "platform/media/Animator.h"
#include "player/SoundManager.h"

#include <string>

namespace BraskFPS {

namespace {

// The grenade items and the grenade weapon the empty-hands check looks for.
constexpr std::string_view kGrenade = "Grenade";
// How long the holder takes to lower a weapon, and when a touch switch raises the next one.
constexpr float kLowerTime = 0.5f;
// Has to stay above kLowerTime: HideWeapon clears activeWeapon at 0.5 s and UnhideWeapon sets the
// new one at 0.6 s. In the reverse order the new weapon would be the one put away.
constexpr float kRaiseTime = 0.6f;

}  // namespace

void WeaponManager::OnCreate() {
    engine::World& world = GetWorld();
    if (shooter::WeaponSway* sway = world.FindFirst<shooter::WeaponSway>()) {
        swayTransform = &sway->GetObject();
    }
    soundManager = world.FindFirst<SoundManager>();
    if (const engine::Object* holder = swayTransform.Get()) {
        // Hidden weapons are inactive, so they are looked for among inactive objects too.
        for (shooter::Weapon* weapon : holder->GetComponentsInChildren<shooter::Weapon>(true)) {
            weapons.emplace_back(weapon);
        }
    }
    inventory = world.FindFirst<BkInventory::BkInventory>();
}

void WeaponManager::OnTick() {
    // Death stops only the input; the grenade check below still runs.
    if (!shooter::PlayerStats::isPlayerDead) {
        SlotInput();
    }
    // Out of grenades with the grenade in hand: lower it now, put it away when lowered. While the
    // hand stays empty this asks again every frame, but one put-away at a time is pending, so a
    // weapon drawn after it is not put away by a late one.
    const shooter::Weapon* shown = activeWeapon.Get();
    const BkInventory::BkInventory* bag = inventory.Get();
    if (shown != nullptr && shown->weaponName == kGrenade && bag != nullptr &&
        !bag->CheckIfItemExist(kGrenade)) {
        PlayHolder("Hide");
        if (!IsInvoking("HideWeapon")) {
            Invoke("HideWeapon", kLowerTime);
        }
    }
}

// Clearing activeWeapon marks the hands as empty, so a second call returns early without another
// sound. The weapon stays in the weapons list and can be chosen again.
void WeaponManager::HideWeapon() {
    shooter::Weapon* weapon = activeWeapon.Get();
    if (weapon == nullptr) {
        return;
    }
    weapon->GetObject().SetActive(false);
    activeWeapon = nullptr;
    PlayWeaponSound(true);
}

// Completes a switch with whatever weaponToUnhide holds. If it is empty no weapon appears, but
// ChangingWeapon is still released, so the slots do not stay locked. Clearing weaponToUnhide at
// the end keeps a later switch without a match from raising this weapon again.
void WeaponManager::UnhideWeapon() {
    if (shooter::Weapon* weapon = weaponToUnhide.Get()) {
        activeWeapon = weapon;
        weapon->GetObject().SetActive(true);
    }
    PlayWeaponSound(false);
    PlayHolder("Unhide");
    weaponToUnhide = nullptr;
    // The slots open again 0.5 s after the raise, which for a touch switch is 0.6 + 0.5 = 1.1 s
    // after the tap.
    Invoke("SetChangingWeaponFalse", kLowerTime);
}

void WeaponManager::SetChangingWeaponFalse() { ChangingWeapon = false; }

void WeaponManager::SlotInput() {
    const auto& input = GetWorld().Service<engine::Input>();
    const BkInventory::BkInventory* bag = inventory.Get();

    // The grenade key is heard even during a switch.
    if (input.GetKeyDown(engine::KeyCode::G) && bag != nullptr && bag->CheckIfItemExist(kGrenade)) {
        // Raised before the slots are read below, so a slot key pressed in the same frame as G is
        // ignored.
        ChangingWeapon = true;
        PlayHolder("Hide");
        HideWeapon();
        // The weapon is matched by the grenadeItemName field, while the bag is asked for kGrenade,
        // so a change to either name has to be checked against the other.
        for (const auto& entry : weapons) {
            if (shooter::Weapon* weapon = entry.Get();
                weapon != nullptr && weapon->weaponName == grenadeItemName) {
                weaponToUnhide = weapon;
            }
        }
        UnhideWeapon();
    }

    if (equipmentPanel.empty() || ChangingWeapon) {
        return;
    }
    // The list is read afresh each round: a panel may go while weapons are shown.
    for (std::size_t i = 0; i < equipmentPanel.size(); ++i) {
        BkInventory::EquipmentPanel* panel = equipmentPanel[i].Get();
        BkInventory::Item* item = panel != nullptr ? panel->equipedItem.Get() : nullptr;
        // A non-null item implies a non-null panel, so activateKey can be read here.
        if (item == nullptr || !input.GetKeyDown(panel->activateKey)) {
            continue;
        }
        // Compared by item, not by title, so two items with the same title in different slots
        // still count as different.
        if (const shooter::Weapon* shown = activeWeapon.Get();
            shown != nullptr && shown->currentItem == item) {
            return;
        }
        // Only the release of ChangingWeapon is delayed here. The loop goes on afterwards, so if
        // two slot keys fall in one frame, the later slot is switched to last.
        ChangingWeapon = true;
        PlayHolder("Hide");
        HideWeapon();
        ChooseWeaponsOf(*item);
        UnhideWeapon();
    }
}

void WeaponManager::MobileSlotInput(int equipmentPanelIndexInPanels) {
    if (equipmentPanel.empty() || ChangingWeapon) {
        return;
    }
    // Tested here although EquippedSlot tests it too, because that one turns a bad index down
    // without a log line.
    if (equipmentPanelIndexInPanels < 0 ||
        equipmentPanelIndexInPanels >= static_cast<int>(equipmentPanel.size())) {
        engine::Log::Write("Weapon slot " + std::to_string(equipmentPanelIndexInPanels) +
                           " does not exist: " + std::to_string(equipmentPanel.size()) + " slots");
        return;
    }
    const BkInventory::EquipmentPanel* panel = EquippedSlot(equipmentPanelIndexInPanels);
    if (panel == nullptr) {
        return;
    }
    BkInventory::Item& item = *panel->equipedItem;
    // Matched by the weapon object's name here, where the keys match the item itself.
    if (const shooter::Weapon* shown = activeWeapon.Get();
        shown != nullptr && shown->GetObject().Name() == item.title) {
        return;
    }
    ChangingWeapon = true;
    PlayHolder("Hide");
    // The weapon is chosen at the tap but raised 0.6 s later, so emptying the slot in between does
    // not change the choice.
    Invoke("HideWeapon", kLowerTime);
    ChooseWeaponsOf(item);
    Invoke("UnhideWeapon", kRaiseTime);
}

// Acts only when the hands are empty. It bypasses weaponToUnhide and ChangingWeapon, so slot input
// is not held back afterwards.
void WeaponManager::AutoEquip(BkInventory::Item* item) {
    if (activeWeapon != nullptr || item == nullptr) {
        return;
    }
    for (const auto& entry : weapons) {
        shooter::Weapon* weapon = entry.Get();
        if (weapon == nullptr || weapon->weaponName != item->title) {
            continue;
        }
        PlayWeaponSound(false);
        weapon->currentItem = item;
        weapon->GetObject().SetActive(true);
        activeWeapon = weapon;
        PlayHolder("Unhide");
    }
}

void WeaponManager::UneqipWeapon(BkInventory::Item* item) {
    if (item == nullptr) {
        engine::Log::Write("Unequip weapon: items you try to unequip is null");
        return;
    }
    // A weapon that is put away is not active in the hierarchy, so unequipping its item plays no
    // animation and schedules nothing.
    for (const auto& entry : weapons) {
        const shooter::Weapon* weapon = entry.Get();
        if (weapon != nullptr && weapon->weaponName == item->title &&
            weapon->GetObject().ActiveInHierarchy()) {
            PlayHolder("Hide");
            Invoke("HideWeapon", kLowerTime);
        }
    }
}

void WeaponManager::EquipmentPanelDisableRemovedWeapon(BkInventory::Item* item) {
    if (item == nullptr) {
        return;
    }
    EquipmentPanelDisableRemovedWeapon(std::string_view(item->title));
}

// Puts the weapon away at once, without the lowering animation or delay that UneqipWeapon uses.
void WeaponManager::EquipmentPanelDisableRemovedWeapon(std::string_view itemTitle) {
    if (activeWeapon == nullptr || weapons.empty()) {
        return;
    }
    if (activeWeapon->weaponName == itemTitle) {
        HideWeapon();
    }
}

// Finds the slot whose item is the active weapon's currentItem, or gives -1. Empty slots are
// passed over, so a weapon without an item does not match an empty panel.
int WeaponManager::GetActiveWeaponIndex() const {
    const shooter::Weapon* shown = activeWeapon.Get();
    if (shown == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < equipmentPanel.size(); ++i) {
        const BkInventory::EquipmentPanel* panel = equipmentPanel[i].Get();
        if (panel != nullptr && panel->equipedItem != nullptr && panel->equipedItem == shown->currentItem) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void WeaponManager::ActivateByIndexOnLoad(int equipmentPanelIndexInPanels) {
    // An index of -1, which GetActiveWeaponIndex gives for empty hands, comes back as null here
    // and raises nothing.
    const BkInventory::EquipmentPanel* panel = EquippedSlot(equipmentPanelIndexInPanels);
    if (panel == nullptr) {
        return;
    }
    BkInventory::Item& item = *panel->equipedItem;
    for (const auto& entry : weapons) {
        shooter::Weapon* weapon = entry.Get();
        if (weapon != nullptr && weapon->weaponName == item.title) {
            weaponToUnhide = weapon;
            weapon->currentItem = &item;
            engine::Log::Write("weapon to unhide on load :" + weapon->weaponName);
        }
    }
    UnhideWeapon();
}

shooter::Weapon* WeaponManager::GetWeapon(const BkInventory::Item* item) const {
    return item != nullptr ? GetWeapon(std::string_view(item->title)) : nullptr;
}

shooter::Weapon* WeaponManager::GetWeapon(std::string_view name) const {
    for (const auto& entry : weapons) {
        if (shooter::Weapon* weapon = entry.Get(); weapon != nullptr && weapon->weaponName == name) {
            return weapon;
        }
    }
    return nullptr;
}

// Only the holder's animation changes; activeWeapon and its object stay as they are.
void WeaponManager::HideWeaponOnDeath() {
    if (engine::Animator* holder = weaponHolderAnimator.Get()) {
        holder->SetLayerWeight(1, 0.0f);
        holder->Play("Hide");
    }
}

void WeaponManager::UnhideWeaponOnRespawn() {
    if (engine::Animator* holder = weaponHolderAnimator.Get()) {
        holder->SetLayerWeight(1, 1.0f);
        holder->Play("Hide");
    }
}

// Unlike HideWeapon this keeps activeWeapon, so UnhideAll can bring the same weapon back.
// ObjectPlacement calls it on every tick with a preview, so it has to bear repeating.
void WeaponManager::HideAll() {
    engine::Log::Write("Hide weapon works");
    if (shooter::Weapon* shown = activeWeapon.Get()) {
        shown->GetObject().SetActive(false);
        PlayHolder("Hide");
    }
}

void WeaponManager::UnhideAll() {
    // The ActiveSelf test spares a weapon that is already out a second sound and animation.
    if (shooter::Weapon* shown = activeWeapon.Get(); shown != nullptr && !shown->GetObject().ActiveSelf()) {
        shown->GetObject().SetActive(true);
        PlayWeaponSound(false);
        PlayHolder("Unhide");
    }
}

void WeaponManager::PlayHolder(std::string_view state) {
    if (engine::Animator* holder = weaponHolderAnimator.Get()) {
        holder->Play(state);
    }
}

void WeaponManager::PlayWeaponSound(bool hide) {
    if (SoundManager* sounds = soundManager.Get()) {
        sounds->WeaponPicking(hide);
    }
}

// Ties the item to its weapon through currentItem, which SlotInput and GetActiveWeaponIndex
// compare later. The last match wins, whereas GetWeapon returns the first, so the two agree only
// while weapon names are unique. Without a match weaponToUnhide keeps its value, which is null
// after a finished switch.
void WeaponManager::ChooseWeaponsOf(BkInventory::Item& item) {
    for (const auto& entry : weapons) {
        shooter::Weapon* weapon = entry.Get();
        if (weapon != nullptr && weapon->weaponName == item.title) {
            weaponToUnhide = weapon;
            weapon->currentItem = &item;
        }
    }
}

// A non-null result also means that equipedItem is set, and callers dereference it on that ground.
// With four slots, 0 to 3 can pass, while -1 and 4 give null; the negative test has to precede the
// cast, which would turn -1 into a huge index.
BkInventory::EquipmentPanel* WeaponManager::EquippedSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(equipmentPanel.size())) {
        return nullptr;
    }
    BkInventory::EquipmentPanel* panel = equipmentPanel[static_cast<std::size_t>(index)].Get();
    return panel != nullptr && panel->equipedItem != nullptr ? panel : nullptr;
}

// The first three strings are also used by the Invoke and IsInvoking calls above, so a rename has
// to reach both places.
void WeaponManager::RegisterOperations(engine::Operations<WeaponManager>& ops) {
    ops.Add("HideWeapon", &WeaponManager::HideWeapon);
    ops.Add("UnhideWeapon", &WeaponManager::UnhideWeapon);
    ops.Add("SetChangingWeaponFalse", &WeaponManager::SetChangingWeaponFalse);
    ops.Add("HideWeaponOnDeath", &WeaponManager::HideWeaponOnDeath);
    ops.Add("UnhideWeaponOnRespawn", &WeaponManager::UnhideWeaponOnRespawn);
    ops.Add("HideAll", &WeaponManager::HideAll);
    ops.Add("UnhideAll", &WeaponManager::UnhideAll);
}

}  // namespace BraskFPS
