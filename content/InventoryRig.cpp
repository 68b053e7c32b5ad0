/*
 * Assembles the inventory window in code and hands back pointers to its main parts. The sounds,
 * the player and the cell template come first, then an inactive canvas is filled with holsters,
 * loot panel and backpack, and switching that canvas on ends the build. The backpack is the hub:
 * it receives the cell image, the player, the loot rectangle and the list of holsters, so those
 * have to exist before it is set up.
 */
#include "content/InventoryRig.h"

#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/InputManager.h"
#include "player/SoundManager.h"

#include <string_view>

namespace content {

namespace {

// Cells and widgets rest with their pivot on their top-left corner, laid out from the top-left of
// their container.
engine::RectTransform& TopLeft(engine::Object& object, engine::Vec2 position = {0.0f, 0.0f}) {
    // Anchors and pivot all sit at (0, 1), the top-left corner, and y runs upwards, so a position
    // of (40, -40) means 40 to the right and 40 down.
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = position;
    return *rect;
}

}  // namespace

// With Pouches::None the rig has two panels, with Pouches::Grenade three. HudRig makes one slot
// button per panel, so this choice also sets the number of touch buttons.
InventoryRig InventoryRig::Build(engine::World& world, Pouches pouches) {
    InventoryRig rig;
    // A missing event system is only logged; the window is still built in full.
    if (world.FindService<engine::EventSystem>() == nullptr) {
        engine::Log::Write(
            "Inventory rig: the world has no event system; the window will not answer the pointer");
    }

    engine::Object& sounds = world.CreateObject("Interface Sounds");
    sounds.AddComponent<engine::AudioSource>()->playOnAwake = false;
    rig.sounds = sounds.AddComponent<SoundManager>();
    rig.sounds->pickupSound = engine::AudioClip::Make("ui_pickup", 0.3f);
    rig.sounds->inventoryOpenSound = engine::AudioClip::Make("ui_inventory_open", 0.4f);
    rig.sounds->clickSound = engine::AudioClip::Make("ui_click", 0.1f);
    rig.sounds->weaponHide = engine::AudioClip::Make("weapon_hide", 0.5f);
    rig.sounds->weaponUnhide = engine::AudioClip::Make("weapon_unhide", 0.5f);
    world.CreateObject("Input Settings").AddComponent<InputManager>();

    rig.player = &world.CreateObject("Player");
    rig.player->SetTag("Player");

    // The cell template; its child label becomes the stack counter of placed items.
    engine::Object& cell = world.CreateTemplate("Cell");
    TopLeft(cell);
    auto* cellImage = cell.AddComponent<engine::Image>();
    // The icons of the item templates have the same 64 by 64 size.
    cellImage->sprite = engine::Sprite{"ui_cell", {64.0f, 64.0f}};
    cell.AddComponent<BkInventory::GridSlot>();
    engine::Object& counter = world.CreateTemplate("Stack Count");
    TopLeft(counter, {4.0f, -4.0f});
    auto* counterText = counter.AddComponent<engine::Text>();
    // The counter lies over the cell, so it must let the pointer through to the cell beneath.
    counterText->raycastTarget = false;
    counterText->fontSize = 12;
    counter.SetParent(&cell);

    // Built inactive so that every designer setting is in place when the inventory is created.
    rig.canvas = &world.CreateObject("Inventory Canvas");
    rig.canvas->SetActive(false);
    auto* canvas = rig.canvas->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    world.CreateObject("Inventory Window", rig.canvas).AddComponent<BkInventory::InventoryManager>()->canvas =
        canvas;

    struct Holster {
        const char* name;
        const char* holds;
        int width, height;
        engine::KeyCode key;
        engine::Vec2 position;
    };
    // The order is a contract: HudRig numbers its slot buttons by it, and the activation keys 1, 2
    // and 3 follow it. The sizes, in cells, equal the footprints in the item table: rifle 4 by 2,
    // pistol 2 by 2, grenade 1 by 1.
    const Holster holsters[] = {
        {"Primary Weapon", kWeaponType, 4, 2, engine::KeyCode::Alpha1, {420.0f, -40.0f}},
        {"Secondary Weapon", kWeaponType, 2, 2, engine::KeyCode::Alpha2, {420.0f, -200.0f}},
        {"Grenade Pouch", kGrenadeType, 1, 1, engine::KeyCode::Alpha3, {420.0f, -360.0f}}};
    for (const Holster& h : holsters) {
        // The string_view makes this compare characters; two plain const char pointers would
        // compare addresses. The pouch is the last row, so skipping it leaves the indices of the
        // weapon holsters unchanged.
        if (std::string_view(h.holds) == kGrenadeType && pouches != Pouches::Grenade) {
            continue;
        }
        engine::Object& o = world.CreateObject(h.name, rig.canvas);
        TopLeft(o, h.position);
        auto* panel = o.AddComponent<BkInventory::EquipmentPanel>();
        panel->allowedItemType = h.holds;
        panel->width = h.width;
        panel->height = h.height;
        panel->activateKey = h.key;
        rig.panels.push_back(panel);
    }
    engine::Object& loot = world.CreateObject("Loot Panel", rig.canvas);
    // The rectangle is kept because the backpack, made next, needs it as its lootPanel.
    auto& lootRect = TopLeft(loot, {40.0f, -360.0f});

    engine::Object& backpack = world.CreateObject("Backpack", rig.canvas);
    TopLeft(backpack, {40.0f, -40.0f});
    rig.inventory = backpack.AddComponent<BkInventory::BkInventory>();
    BkInventory::BkInventory& inventory = *rig.inventory;
    // The inventory is given the template's Image component, not the template object.
    inventory.cell = cellImage;
    inventory.player = rig.player;
    inventory.lootPanel = &lootRect;
    // Copies the finished list, so a new holster has to be added before this point to be known to
    // the inventory.
    for (auto* panel : rig.panels) {
        inventory.equipmentPanels.emplace_back(panel);
    }
    // Resting cells are faint at 0.35 alpha; hovered and blocked ones are nearly solid at 0.9.
    inventory.normalCellColor = {1.0f, 1.0f, 1.0f, 0.35f};
    inventory.hoveredCellColor = {0.45f, 0.8f, 0.45f, 0.9f};
    inventory.blockedCellColor = {0.9f, 0.3f, 0.3f, 0.9f};
    // Must stay after the last setting. Activated earlier, the inventory would be created without
    // its cell, loot panel or holsters, and would lay out its grids from incomplete data.
    rig.canvas->SetActive(true);
    return rig;
}

}  // namespace content
