/*
 * Plays a scripted session with weapons, loot and building, and prints the log and the grids after
 * its steps. EquipmentScene owns the world and the rigs; its input helpers change the simulated
 * keys, touch or mouse and then step the world, because components see the change only when a
 * frame runs. The steps of RunEquipmentDemo share one scene and lean on earlier ones: the wood
 * given at the start pays for the barricade, and the grenade and food taken from the crate are
 * thrown and eaten later.
 */
#include "app/EquipmentDemo.h"

#include "content/EquipmentRig.h"
#include "content/ItemTemplates.h"
#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "npc/PlayerHitTarget.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/BuildingMenu.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/media/Animator.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/ActionWait.h"
#include "player/AddItemsOnStart.h"
#include "player/ObjectPlacement.h"
#include "player/WeaponManager.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace app {

namespace {

using BkInventory::InventoryItem;
using BkInventory::Item;
using engine::KeyCode;

// Seconds per step, so 50 steps make a second; the waits below become whole numbers of these.
constexpr float kFrame = 0.02f;

class EquipmentScene {
  public:
    EquipmentScene()
        : templates_(content::ItemTemplates::Create(world_)),
          rig_(content::EquipmentRig::Build(world_, templates_)),
          hands_(rig_.hands),
          hud_(rig_.hud) {
        engine::Object& ground = world_.CreateObject("Ground");
        ground.SetTag("Terrain");
        ground.SetPosition({0.0f, -0.5f, 0.0f});
        // A box 1 high centred at y -0.5 has its top at y = 0, the level on which the table, the
        // crate and the soldier are placed.
        ground.AddComponent<engine::BoxCollider>()->size = {60.0f, 1.0f, 60.0f};
    }

    engine::World& World() { return world_; }
    const content::HudRig& Hud() const { return hud_; }
    const content::WeaponRig& Hands() const { return hands_; }
    BkInventory::BkInventory& Inventory() const { return *rig_.inventory.inventory; }
    // Matches the object's name, where Placed matches the item's title. A title must be spelled as
    // in the templates, since an unknown one gives null and callers use the result directly.
    engine::Object* Template(const std::string& title) const {
        for (engine::Object* t : templates_) {
            if (t->Name() == title) {
                return t;
            }
        }
        return nullptr;
    }
    Item& Spawn(const std::string& title, engine::Vec3 at) {
        engine::Object* copy = content::ItemTemplates::Spawn(world_, templates_, title);
        copy->SetPosition(at);
        return *copy->GetComponent<Item>();
    }

    // --- Time and input ----------------------------------------------------------------------------
    void Step() { world_.Step(kFrame); }
    // Rounds to the nearest step, so that a quotient a little under a whole number loses none: 0.5
    // / 0.02 gives 25 steps even if it comes out as 24.99. Zero or less runs no step.
    void Run(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) {
            Step();
        }
    }
    engine::Input& Keys() { return world_.Service<engine::Input>(); }
    void Tap(KeyCode key) {
        // Press and release get a frame each, so a tap costs 0.04 s of scene time. Without the
        // step between them no frame would see the key held.
        Keys().PressKey(key);
        Step();
        Keys().ReleaseKey(key);
        Step();
    }
    void LookAt(engine::Vec3 point) {
        // The frame after the turn lets what follows the look, such as the prompt and the build
        // preview, catch up before it is read.
        hands_.camera->LookAt(point);
        Step();
    }
    static engine::Vec2 CentreOf(const engine::Object& o) {
        return o.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    void TouchTap(const engine::Object& target) {
        // The finger is down at the target's centre for one frame and lifts in the next. The
        // target needs a RectTransform, from which CentreOf takes the point.
        Keys().SetTouch(0, CentreOf(target));
        Step();
        Keys().EndTouch(0);
        Step();
    }
    void PointerTo(engine::Vec2 at) {
        Keys().SetPointerPosition(at);
        Step();
    }
    void MouseButton(bool held) {
        Keys().SetMouseButton(0, held);
        Step();
    }
    // Drags a placed item from the grid onto a cell, as the player would with the mouse.
    void Drag(const InventoryItem& placed, int x, int y) {
        const auto rect = placed.m_rect->ScreenRect();
        // Grabs the item 10 units in from its left edge and 10 below its top, since screen y grows
        // upward here. The point is worked out before the press, while the item still lies in its
        // cell.
        const engine::Vec2 from = rect.min + engine::Vec2{10.0f, rect.size.y - 10.0f};
        const engine::Vec2 to = CentreOf(Inventory().FindSlotByIndex(x, y)->GetObject());
        PointerTo(from);
        MouseButton(true);
        // The held pointer moves in stages, first a short way, then onto the cell and one unit
        // further, so the drag is under way before it reaches the target and moves once more while
        // there.
        PointerTo(from + engine::Vec2{0.0f, -30.0f});
        PointerTo(to);
        PointerTo(to + engine::Vec2{1.0f, 0.0f});
        MouseButton(false);
        // 25 frames for the placement to settle before the next action reads the grid.
        Run(0.5f);
    }
    void DoubleClick(const InventoryItem& placed) {
        PointerTo(placed.m_rect->ScreenRect().Center());
        // Two press and release pairs take four frames, 0.08 s, with the pointer still. The item
        // is not read again after its centre is known, so the clicks may use it up.
        for (int i = 0; i < 2; ++i) {
            MouseButton(true);
            MouseButton(false);
        }
    }
    InventoryItem* Placed(const std::string& title) const {
        // Gives the first match in the inventory's order, or null. The list also holds what lies
        // in the loot grid, so a crate's contents can be found by title while it is being
        // searched.
        for (const auto& entry : Inventory().inventoryItems) {
            if (entry != nullptr && entry->item != nullptr && entry->item->title == title) {
                return entry.Get();
            }
        }
        return nullptr;
    }

    // --- What the demo prints ------------------------------------------------------------------------
    // The log since the last report, a line repeated frame after frame printed once with its count.
    void Report(const std::string& step, bool withLoot = false) {
        std::printf("\n== %s\n", step.c_str());
        const std::vector<std::string> lines = log_.TakeNew();
        for (std::size_t i = 0; i < lines.size();) {
            // Counts only neighbours: A A B A prints A (x2), B and A, which keeps the order of
            // events.
            std::size_t same = i + 1;
            while (same < lines.size() && lines[same] == lines[i]) {
                ++same;
            }
            if (same - i > 1) {
                std::printf("   log: %s  (x%zu)\n", lines[i].c_str(), same - i);
            } else {
                std::printf("   log: %s\n", lines[i].c_str());
            }
            i = same;
        }
        PrintGrids(withLoot);
        // There may be no weapon at all, or one whose object is inactive; the second is still
        // printed by name, with (put away) after it.
        const shooter::Weapon* inHand = hands_.weapons->activeWeapon.Get();
        std::printf("   in hand: %s%s   holder: %s\n",
                    inHand != nullptr ? inHand->weaponName.c_str() : "nothing",
                    inHand != nullptr && !inHand->GetObject().ActiveSelf() ? " (put away)" : "",
                    hands_.holderAnimator->CurrentState().c_str());
    }
    void Say(const std::string& line) { engine::Log::Write(line); }

  private:
    // Each grid as rows of letters, a letter per placed item in the inventory's order, '.' for free.
    void PrintGrids(bool withLoot) const {
        // The grids share one cell space with origins far apart, so one map serves them all: the
        // backpack starts at (0, 0), the holsters at (100, 100) and (200, 200), the loot grid at
        // (9000, 9000).
        std::map<std::pair<int, int>, char> covered;
        std::vector<std::string> legend;
        char letter = 'A';
        for (const auto& entry : Inventory().inventoryItems) {
            const InventoryItem* placed = entry.Get();
            if (placed == nullptr || placed->item == nullptr) {
                continue;
            }
            // An item 4 wide and 2 high at (100, 100) marks x 100 to 103 and y 100 to 101.
            for (int i = 0; i < placed->width; ++i) {
                for (int j = 0; j < placed->height; ++j) {
                    covered[{placed->x + i, placed->y + j}] = letter;
                }
            }
            const Item& item = *placed->item;
            legend.push_back(std::string(1, letter) + " " + item.title +
                             (item.stackable ? " x" + std::to_string(item.stackSize) : ""));
            // Z is followed by a, so 52 items get a letter before other characters turn up.
            // Letters are dealt anew in each report, so an item's letter can change from one
            // picture to the next.
            letter = letter == 'Z' ? 'a' : static_cast<char>(letter + 1);
        }
        struct Grid {
            const char* name;
            int x0, y0, across, down;
        };
        const BkInventory::BkInventory& bag = Inventory();
        std::vector<Grid> grids{
            {"Backpack", 0, 0, bag.column, bag.row},
            {"Primary", 100, 100, rig_.inventory.panels[0]->width, rig_.inventory.panels[0]->height},
            {"Secondary", 200, 200, rig_.inventory.panels[1]->width, rig_.inventory.panels[1]->height}};
        if (withLoot) {
            // Across is lootRow and down is lootColumn, the other way round from the backpack,
            // whose columns run across.
            grids.push_back({"Loot", 9000, 9000, bag.lootRow, bag.lootColumn});
        }
        std::string header = "  ";
        for (const Grid& g : grids) {
            header += " " + Padded(g.name, g.across);
        }
        std::printf("%s\n", header.c_str());
        // Four lines cover grids of up to four rows; a taller one would need a higher bound. In a
        // shorter grid r < g.down leaves the cells empty, and Padded fills the gap so that the
        // next grid stays in line.
        for (int r = 0; r < 4; ++r) {
            std::string line = "  ";
            for (const Grid& g : grids) {
                std::string cells;
                for (int c = 0; c < g.across && r < g.down; ++c) {
                    const auto it = covered.find({g.x0 + c, g.y0 + r});
                    cells += it != covered.end() ? it->second : '.';
                    cells += ' ';
                }
                line += " " + Padded(cells, g.across);
            }
            std::printf("%s\n", line.c_str());
        }
        std::string items = "   items:";
        for (const std::string& entry : legend) {
            items += "  " + entry;
        }
        std::printf("%s\n", legend.empty() ? "   items: none" : items.c_str());
    }
    static std::string Padded(const std::string& text, int cells) {
        // Two characters a cell, as printed above, but at least 10 so that the longest name,
        // Secondary, fits: 2 cells give 10, 6 cells give 12. The header uses the same width, which
        // keeps the names above their grids.
        const std::size_t width = std::max<std::size_t>(static_cast<std::size_t>(cells) * 2, 10);
        return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
    }

    // Made first, so that it hears everything the scene logs.
    engine::LogCapture log_;
    // Order matters here: the templates are made in the world, the rig from both, and the two
    // references at the end point into the rig. Members are destroyed in reverse, so the world
    // outlasts the rig.
    engine::World world_;
    std::vector<engine::Object*> templates_;
    content::EquipmentRig rig_;
    const content::WeaponRig& hands_;
    const content::HudRig& hud_;
};

std::string OnOff(bool on) { return on ? "yes" : "no"; }

}  // namespace

// Scene time moves only when the scene is stepped, so the waits between actions are part of the
// script: shortening one can make the next action meet an unfinished change.
void RunEquipmentDemo() {
    std::printf(
        "\n#### Equipment demo: the use ray, searching, weapon slots, a grenade, building, a timed action\n");
    EquipmentScene scene;
    engine::World& world = scene.World();
    const content::HudRig& hud = scene.Hud();
    const content::WeaponRig& hands = scene.Hands();

    // The player starts with a rifle and three separate bundles of wood.
    for (const char* title : {"Rifle", "Wood", "Wood", "Wood"}) {
        // Done before the first frame, so that the list is complete when the scene starts. The
        // three wood entries name the same template and become three separate bundles.
        hud.startItems->items.emplace_back(scene.Template(title)->GetComponent<Item>());
    }
    scene.Run(0.1f);
    scene.Report("Start: a rifle (holstered and drawn) and three bundles of wood, given as the scene starts");

    // 1. A pistol lying on a table ahead, taken with the use key.
    engine::Object& table = world.CreateObject("Table");
    table.SetPosition({0.3f, 0.4f, 0.9f});
    table.AddComponent<engine::BoxCollider>()->size = {1.4f, 0.8f, 0.6f};
    // The table is 0.8 high with its base at 0, so its top is at y = 0.8 and the pistol lies just
    // above it.
    scene.Spawn("Pistol", {0.3f, 0.875f, 0.9f});
    scene.LookAt({0.3f, 0.875f, 0.9f});
    scene.Say("Looking at the table: prompt shown " + OnOff(hud.useCursor->ActiveSelf()) + ", it reads \"" +
              hud.usePrompt->text + "\"");
    scene.Tap(KeyCode::F);
    scene.Step();
    scene.Report("Pistol taken with the use key: into the secondary holster; the rifle stays in hand");

    // 2. A supply crate searched with the pickup key; the grenade and the food are taken out.
    engine::Object& crateObject = world.CreateObject("Supply Crate");
    crateObject.SetTag("LootBox");
    crateObject.SetPosition({-0.9f, 0.4f, 0.7f});
    crateObject.AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    // Stays inactive until its list is filled, so the loot box does not start on an empty list.
    // The soldier below is built the same way.
    crateObject.SetActive(false);
    auto* crate = crateObject.AddComponent<BkInventory::LootBox>();
    for (const char* title : {"Grenade", "Rifle Ammo", "Canned Food"}) {
        crate->lootBoxItems.emplace_back(scene.Template(title)->GetComponent<Item>());
    }
    crateObject.SetActive(true);
    scene.LookAt({-0.9f, 0.4f, 0.7f});
    scene.Say("Looking at the crate: the prompt reads \"" + hud.usePrompt->text + "\"");
    scene.Tap(KeyCode::F);
    scene.Say(
        std::string("Window open: ") + OnOff(scene.Inventory().inventoryManager->isOpen) + ", loot mode: " +
        OnOff(scene.Inventory().inventoryManager->mode == BkInventory::InventoryManager::ActiveMode::loot));
    scene.Report("Supply crate searched with the pickup key: its contents in the loot grid", true);
    // Cells count from zero, column first, so this is the fifth column of the fourth row. Both
    // drags must come before Tab, since closing the window hands the loot grid back to the crate.
    scene.Drag(*scene.Placed("Grenade"), 4, 3);
    scene.Drag(*scene.Placed("Canned Food"), 4, 2);
    scene.Tap(KeyCode::Tab);
    std::string left = "The crate now holds:";
    // Read only after the window has closed, when the crate has got back what was left in the loot
    // grid; here that is the rifle ammo.
    for (const auto& item : crate->lootBoxItems) {
        left += " " + item->title;
    }
    scene.Say(left);
    scene.Report("Grenade and food dragged into the backpack, window closed: the rest went back");

    // 3. A soldier falls; his body part links to his own loot, searched with the same key.
    engine::Object& body = world.CreateObject("Soldier");
    body.SetPosition({-1.0f, 0.0f, 2.2f});
    body.SetActive(false);
    auto* stand = body.AddComponent<engine::CapsuleCollider>();
    stand->center = {0.0f, 1.0f, 0.0f};
    auto* pockets = body.AddComponent<BkInventory::LootBox>();
    for (const char* title : {"Pistol Ammo", "Water Bottle"}) {
        pockets->lootBoxItems.emplace_back(scene.Template(title)->GetComponent<Item>());
    }
    auto* soldier = body.AddComponent<shooter::SoldierNPC>();
    soldier->NPCNameInDatabase = "Raider";
    engine::Object& chest = world.CreateObject("Chest", &body);
    // Local to the body: (-1, 0, 2.2) plus (0, 1.3, 0) puts the chest at (-1, 1.3, 2.2), the point
    // the camera is turned to below.
    chest.SetLocalPosition({0.0f, 1.3f, 0.0f});
    chest.AddComponent<engine::SphereCollider>()->radius = 0.3f;
    // The loot box sits on the body but the look meets the chest, so the hit target has to carry
    // the link from one to the other.
    chest.AddComponent<PlayerHitTarget>()->lootBox = pockets;
    body.SetActive(true);
    // Lets the new components start before the soldier is hit.
    scene.Step();
    soldier->Hit(500.0f, nullptr);
    scene.Say("The soldier falls: his chest is now tagged \"" + chest.Tag() + "\"");
    scene.LookAt({-1.0f, 1.3f, 2.2f});
    scene.Tap(KeyCode::F);
    scene.Report("Dead soldier searched through his chest: his pockets in the loot grid", true);
    scene.Tap(KeyCode::Tab);

    // 4. Weapons switched by key, then by the on-screen slot button.
    scene.Tap(KeyCode::Alpha2);
    scene.Report("Key 2: the pistol, at once");
    // 30 frames, a little more than the half second a switch needs to settle.
    scene.Run(0.6f);
    scene.Tap(KeyCode::Alpha1);
    scene.Report("Key 1, after the half second a switch takes to settle: the rifle");
    scene.Run(0.6f);
    scene.TouchTap(hud.slotButtons[1]->GetObject());
    // The tap lands as the finger lifts, in the frame just run.
    const double tapped = world.GetTime().time;
    // The times count from the tap, not from each other, and lie on either side of the changes at
    // 0.5 s and 0.6 s: lowered, hidden, raised again. Each sample is taken in the first frame at
    // or past its time.
    for (float at : {0.3f, 0.52f, 0.62f}) {
        while (world.GetTime().time < tapped + at) {
            scene.Step();
        }
        const shooter::Weapon* shown = hands.weapons->activeWeapon.Get();
        // to_string gives 0.300000, of which the first four characters leave 0.30.
        scene.Say("  " + std::to_string(at).substr(0, 4) +
                  " s after the tap: " + (shown != nullptr ? shown->weaponName : std::string("nothing")) +
                  " in hand, holder " + hands.holderAnimator->CurrentState());
    }
    scene.Report("Slot button 2 tapped: lowered, hidden at 0.5 s, the pistol raised at 0.6 s");
    scene.Run(0.6f);

    // 5. The only grenade thrown.
    scene.Tap(KeyCode::G);
    scene.Report("G: the grenade in hand");
    scene.Run(1.0f);
    scene.Tap(KeyCode::Mouse0);
    scene.Say(std::string("Thrown; a grenade left in the inventory: ") +
              OnOff(scene.Inventory().CheckIfItemExist("Grenade")));
    // The putting away is looked at twice: once part of the way through, then after 0.7 s in all.
    scene.Run(0.3f);
    scene.Say("0.3 s later: holder " + hands.holderAnimator->CurrentState() +
              ", grenade still shown: " + OnOff(hands.grenade->GetObject().ActiveSelf()));
    scene.Run(0.4f);
    scene.Report("The last grenade thrown: the grenade hand lowered, then put away");

    // 6. A barricade built with three wood, from the building menu.
    scene.Tap(KeyCode::Alpha1);
    scene.Run(0.6f);
    if (hud.buildingMenu->buttons.empty()) {
        std::printf("The building menu has no buttons; the rest of the demo is skipped\n");
        return;
    }
    const engine::Object& barricadeButton = hud.buildingMenu->buttons[0]->GetObject();
    scene.TouchTap(barricadeButton);
    // A spot on the ground, whose top is at y = 0; the 0.2 s that follow are 10 frames for the
    // preview to reach it.
    scene.LookAt({0.0f, 0.0f, 3.5f});
    scene.Run(0.2f);
    // Kept beyond the click below, because the previewed object itself becomes the barricade and
    // its material is read again then. It is null when the menu gave no preview, so both uses test
    // it.
    engine::Object* preview = hud.placement->objectToPlace.Get();
    if (preview != nullptr) {
        const engine::Vec3 at = preview->Position();
        char where[96];
        std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
        scene.Say(std::string("Preview at ") + where + ", tinted " +
                  preview->GetComponent<engine::MeshRenderer>()->CurrentMaterial()->name + ", paid by " +
                  std::to_string(hud.placement->itemsToRemove.size()) + " placed items");
    }
    scene.Report("Building menu: the barricade's preview follows the look, the rifle put away");
    scene.MouseButton(true);
    scene.MouseButton(false);
    if (preview != nullptr) {
        scene.Say("The barricade stands, drawn with " +
                  preview->GetComponent<engine::MeshRenderer>()->CurrentMaterial()->name);
    }
    // The demo sets this line itself; the wait then shows what has become of the message after 20
    // frames.
    hud.message->text = "Barricade built";
    scene.Run(0.4f);
    scene.Say("The message line after 0.4 s: \"" + hud.message->text + "\"");
    // The same button again, now that the wood is spent, to show whether a preview still appears
    // when there is nothing to pay with.
    scene.TouchTap(barricadeButton);
    scene.Say(std::string("The menu again, with no wood left: a preview: ") +
              OnOff(hud.placement->objectToPlace != nullptr));
    scene.Report("Placed with the left mouse button: the three wood consumed");

    // 7. A timed action: eating the canned food.
    scene.Tap(KeyCode::Tab);
    scene.DoubleClick(*scene.Placed("Canned Food"));
    // canMove and showInventory are static, so they belong to the whole process and not to this
    // scene.
    scene.Say(std::string("Eating: panel shown ") + OnOff(hud.action->ActionPanelUI->ActiveSelf()) +
              ", may move: " + OnOff(shooter::PlayerController::canMove) +
              ", window open: " + OnOff(BkInventory::InventoryManager::showInventory));
    // 160 frames, a little more than the three seconds of the action, so that its end falls inside
    // the wait.
    scene.Run(3.2f);
    scene.Say(std::string("Done: panel shown ") + OnOff(hud.action->ActionPanelUI->ActiveSelf()) +
              ", may move: " + OnOff(shooter::PlayerController::canMove));
    scene.Report("Canned food eaten: the action counted down three seconds");
}

}  // namespace app
