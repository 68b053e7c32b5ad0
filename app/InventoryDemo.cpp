/*
 * Two scripted sessions with the inventory: RunInventoryDemo calls its methods directly, while
 * RunLootDemo fills a crate, searches it and moves items with a simulated pointer. Each builds its
 * own Demo, which owns the world, the item templates and the rig. Changes are followed by at least
 * one frame before Picture prints them, so that the inventory's tick has caught up. Picture reads
 * the slots and the placed items separately and compares them, so it checks the grid as well as
 * showing it. The ammo list it prints is static and therefore not part of the Demo.
 */
#include "app/InventoryDemo.h"

#include "content/InventoryRig.h"
#include "content/ItemTemplates.h"
#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "player/SoundManager.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace app {

namespace {

// A world position as the demo prints it: (x, y, z) with two decimals.
std::string PositionText(engine::Vec3 at) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
    return text;
}

using BkInventory::InventoryItem;
using BkInventory::Item;

struct Demo {
    // Must stay the first member: the templates and the rig are built from it, and being destroyed
    // last it outlives both.
    engine::World world{engine::WorldDef::Defaults()};
    std::vector<engine::Object*> templates;
    content::InventoryRig rig;
    // One letter per placed item, kept for the whole run so that pictures stay comparable.
    std::map<const InventoryItem*, char> letters;
    char nextLetter = 'A';

    Demo() : templates(content::ItemTemplates::Create(world)), rig(content::InventoryRig::Build(world)) {
        // Items are dropped relative to the player, so this position decides where they land.
        rig.player->SetPosition({0.0f, 1.0f, 0.0f});
    }

    BkInventory::BkInventory& Inventory() const { return *rig.inventory; }

    char LetterOf(const InventoryItem* placed) {
        // emplace leaves a known item's letter alone and sets fresh only for a new one, so
        // nextLetter moves on just then: A for the first item, B for the second, and still A when
        // the first is asked for again. Letters given up are not dealt again.
        auto [it, fresh] = letters.emplace(placed, nextLetter);
        if (fresh) {
            nextLetter = nextLetter == 'Z' ? 'a' : static_cast<char>(nextLetter + 1);
        }
        return it->second;
    }

    // Which placed item covers cell (x, y), if any.
    const InventoryItem* CoveredBy(int x, int y) const {
        for (const auto& entry : Inventory().inventoryItems) {
            const InventoryItem* placed = entry.Get();
            // The far edges are left out: an item at x = 1 that is 2 wide covers 1 and 2 but not
            // 3. If two items overlapped, the earlier one in the list would win.
            if (placed != nullptr && x >= placed->x && x < placed->x + placed->width && y >= placed->y &&
                y < placed->y + placed->height) {
                return placed;
            }
        }
        return nullptr;
    }

    // A grid of `across` × `down` cells numbered from (x0, y0): letters for covered cells, '.' for
    // free ones, '?' where the flag and the placed items disagree (which must never show).
    std::vector<std::string> Grid(int x0, int y0, int across, int down) {
        std::vector<std::string> lines;
        for (int r = 0; r < down; ++r) {
            std::string line;
            for (int c = 0; c < across; ++c) {
                BkInventory::GridSlot* slot = Inventory().FindSlotByIndex(x0 + c, y0 + r);
                const InventoryItem* placed = CoveredBy(x0 + c, y0 + r);
                char mark = placed != nullptr ? LetterOf(placed) : '.';
                // A covered cell must not be free and an uncovered one must be, so equal values
                // mean a mismatch: free and covered gives true == true. A cell without a slot
                // counts as a mismatch too.
                if (slot == nullptr || slot->free == (placed != nullptr)) {
                    mark = '?';
                }
                line += mark;
                line += ' ';
            }
            lines.push_back(line);
        }
        return lines;
    }

    void Picture(const std::string& step, bool withLoot = false) {
        // A placed item that left the grid gives up its letter (a new widget may reuse its memory).
        std::erase_if(letters, [&](const auto& entry) {
            // The keys may belong to widgets already gone, so they are only compared and never
            // followed.
            for (const auto& placed : Inventory().inventoryItems) {
                if (placed.Get() == entry.first) {
                    return false;
                }
            }
            return true;
        });
        std::printf("\n== %s\n", step.c_str());
        // Letters are dealt as the cells are scanned, so among new items the backpack's come
        // first, row by row, then the holsters', then the loot grid's.
        const auto backpack = Grid(0, 0, Inventory().column, Inventory().row);
        const auto primary = Grid(100, 100, rig.panels[0]->width, rig.panels[0]->height);
        const auto secondary = Grid(200, 200, rig.panels[1]->width, rig.panels[1]->height);
        // lootRow counts the cells across and lootColumn those down, unlike the backpack's row and
        // column.
        const auto loot = withLoot ? Grid(9000, 9000, Inventory().lootRow, Inventory().lootColumn)
                                   : std::vector<std::string>{};
        std::printf("   Backpack      Primary    Secondary%s\n", withLoot ? "  Loot" : "");
        // Grids differ in height, so the loop runs to the taller of backpack and loot and prints
        // blanks for a grid that has run out. A cell takes two characters, so a row of 5 is 10
        // wide in its field of 12.
        for (std::size_t r = 0; r < std::max(backpack.size(), loot.size()); ++r) {
            std::printf("   %-12s  %-9s  %-9s  %s\n", r < backpack.size() ? backpack[r].c_str() : "",
                        r < primary.size() ? primary[r].c_str() : "",
                        r < secondary.size() ? secondary[r].c_str() : "",
                        r < loot.size() ? loot[r].c_str() : "");
        }
        for (const auto& entry : Inventory().inventoryItems) {
            const InventoryItem* placed = entry.Get();
            if (placed == nullptr || placed->item == nullptr) {
                continue;
            }
            const Item& item = *placed->item;
            std::printf("   %c  %-13s %dx%d at (%d, %d)", LetterOf(placed), item.title.c_str(), placed->width,
                        placed->height, placed->x, placed->y);
            if (item.stackable) {
                std::printf("  stack %d/%d", item.stackSize, item.maxStackSize);
            }
            if (placed->myEquipmentPanel != nullptr) {
                std::printf("  equipped in %s", placed->myEquipmentPanel->GetObject().Name().c_str());
            }
            std::printf("\n");
        }
        int rounds = 0;
        for (const auto& ammo : BkInventory::BkFPSInventoryExtended::ammoItems) {
            // Entries without an item add no rounds, while the stack count printed below is the
            // plain size of the list.
            if (ammo != nullptr && ammo->item != nullptr) {
                rounds += ammo->item->stackSize;
            }
        }
        std::printf("   ammo list: %zu stacks, %d rounds\n",
                    BkInventory::BkFPSInventoryExtended::ammoItems.size(), rounds);
    }

    Item* Spawn(const std::string& title, int stackSize = 0) {
        engine::Object* object = content::ItemTemplates::Spawn(world, templates, title);
        Item* item = object->GetComponent<Item>();
        // Zero or less keeps the template's own amount. Other sizes are set as given, without a
        // look at maxStackSize.
        if (stackSize > 0) {
            item->stackSize = stackSize;
        }
        return item;
    }

    InventoryItem* Placed(const std::string& title, int nth = 0) const {
        for (const auto& entry : Inventory().inventoryItems) {
            // nth is lowered only when the title matches, because && stops at the first false
            // part. With nth = 1 the first match finds 1 and lowers it to 0, and the second match
            // is returned; running out of entries gives null.
            if (entry != nullptr && entry->item != nullptr && entry->item->title == title && nth-- == 0) {
                return entry.Get();
            }
        }
        return nullptr;
    }

    void Pickup(Item* item) {
        // Logged before the item is handed over, so the signals that AddItem sets off appear under
        // the pickup that caused them. A refusal is not told here; it is seen by the item's
        // absence from the picture.
        engine::Log::Write("Pick up " + item->title +
                           (item->stackable ? " x" + std::to_string(item->stackSize) : ""));
        Inventory().AddItem(item);
    }

    // One frame, so that the inventory's tick rebuilds the ammo list and panels catch up.
    void Frame() { world.Step(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    // --- The pointer, through the event system -----------------------------------------------------
    engine::Input& Pointer() { return world.Service<engine::Input>(); }
    void MoveTo(engine::Vec2 p) {
        // This only sets the input; the frame that follows lets the event system notice it. Two
        // changes without a frame between them would be seen as one.
        Pointer().SetPointerPosition(p);
        Frame();
    }
    void Button(bool held) {
        Pointer().SetMouseButton(0, held);
        Frame();
    }
    static engine::Vec2 Centre(const engine::Object& o) {
        return o.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // The cell must exist. Holster cells count from (100, 100) and (200, 200), so this serves them
    // as well as the backpack.
    engine::Vec2 CellCentre(int x, int y) { return Centre(Inventory().FindSlotByIndex(x, y)->GetObject()); }
    // A point inside the placed item's top-left cell.
    engine::Vec2 ItemPoint(const InventoryItem& placed) const {
        const auto rect = placed.m_rect->ScreenRect();
        // Half a cell in from the left edge and half a cell down from the top, as screen y grows
        // upward. The centre of a wide item could lie in another cell.
        const float half = static_cast<float>(Inventory().cellSize) * 0.5f;
        return {rect.min.x + half, rect.Max().y - half};
    }
    // Press on the item, drag it to `to`, let go, and give it time to settle.
    void Drag(InventoryItem* placed, engine::Vec2 to, const std::string& what) {
        engine::Log::Write("Drag " + what);
        // Worked out before the press, while the item still lies in its cell.
        const engine::Vec2 from = ItemPoint(*placed);
        MoveTo(from);
        Button(true);
        // A short first move with the button held gets the drag under way; the extra unit at the
        // end gives the target one more frame with the pointer moving over it before the release.
        MoveTo(from + engine::Vec2{0.0f, -20.0f});
        MoveTo(to);
        MoveTo(to + engine::Vec2{1.0f, 0.0f});
        Button(false);
        // At 60 frames a second this is two thirds of a second.
        Frames(40);
    }
};

}  // namespace

void RunInventoryDemo() {
    std::printf("\n#### Inventory demo: a 5 x 4 backpack with two weapon holsters\n");
    Demo demo;
    BkInventory::BkInventory& inventory = demo.Inventory();
    // Added before anything is picked up, so the log holds the signals of the first item too.
    inventory.OnInventoryItemAdd.AddListener([] { engine::Log::Write("  [signal] OnInventoryItemAdd"); });
    inventory.OnInventoryItemRemove.AddListener(
        [] { engine::Log::Write("  [signal] OnInventoryItemRemove"); });
    inventory.OnInventoryItemDrop.AddListener([] { engine::Log::Write("  [signal] OnInventoryItemDrop"); });
    demo.Frame();
    demo.Picture("Empty inventory");

    // Picked up in the order a player might find them: the rifle goes straight to its holster.
    demo.Pickup(demo.Spawn("Rifle"));
    demo.Frame();
    demo.Picture("Rifle picked up: auto-equipped into the primary holster, backpack cells free again");

    demo.Pickup(demo.Spawn("Rifle Ammo", 30));
    demo.Pickup(demo.Spawn("Rifle Ammo", 45));
    demo.Pickup(demo.Spawn("Wood", 10));
    Item* food = demo.Spawn("Canned Food", 3);
    // Hangs on this copy and not on the template, so other food spawned later would not log it.
    food->onUseEvent.AddListener([] { engine::Log::Write("  [onUseEvent] satiety restored"); });
    demo.Pickup(food);
    demo.Pickup(demo.Spawn("Medkit"));
    demo.Pickup(demo.Spawn("Water Bottle", 2));
    demo.Pickup(demo.Spawn("Pistol"));
    demo.Frame();
    demo.Picture(
        "Ammo, wood, food, medkit, water and a pistol picked up (two separate ammo stacks: pickups never "
        "merge)");

    engine::Log::Write("Split Wood");
    inventory.SubstractStack(demo.Placed("Wood"));
    demo.Frame();
    demo.Picture("Wood split: 10 becomes 5 kept and 5 in a new placed item");

    engine::Log::Write("AutoStack Rifle Ammo");
    inventory.AutoStack(demo.Placed("Rifle Ammo"));
    demo.Frame();
    demo.Picture("Rifle ammo auto-stacked: 30 + 45 = 75 of 120, one placed item left");

    inventory.UseItem(demo.Placed("Canned Food"), false);
    demo.Frame();
    demo.Picture("Canned food used: one unit gone, the stack stays");

    inventory.DropItem(demo.Placed("Medkit"));
    demo.Frame();
    const engine::Object* medkit = demo.world.FindByName("Medkit");
    if (medkit != nullptr) {
        const engine::Vec3 at = medkit->Position();
        engine::Log::Write("Medkit lies in the world at " + PositionText(at) +
                           ", active: " + (medkit->ActiveInHierarchy() ? "yes" : "no"));
    }
    demo.Picture("Medkit dropped 1 unit in front of the player");

    // The refusal needs the first rifle still in its holster and no free 4 x 2 block in the
    // backpack, so a change to the pickups above can alter this step.
    demo.Pickup(demo.Spawn("Rifle"));
    demo.Pickup(demo.Spawn("Grenade"));
    demo.Frame();
    demo.Picture("A second rifle is refused (no 4 x 2 room, holster taken); a grenade still fits");
}

void RunLootDemo() {
    std::printf("\n#### Loot demo: a crate searched, items dragged with the pointer\n");
    Demo demo;
    BkInventory::BkInventory& inventory = demo.Inventory();
    // Weapons are equipped by hand here, and letting go over nothing drops an item.
    inventory.autoEquipItems = false;
    inventory.dragItemOutsideToDrop = true;
    inventory.OnInventoryItemRemove.AddListener(
        [] { engine::Log::Write("  [signal] OnInventoryItemRemove"); });
    inventory.OnInventoryItemDrop.AddListener([] { engine::Log::Write("  [signal] OnInventoryItemDrop"); });
    for (auto* panel : demo.rig.panels) {
        const std::string name = panel->GetObject().Name();
        // The name is captured by value because the listener runs after this pass of the loop, and
        // its local string, have ended.
        panel->OnItemEquip.AddListener([name] { engine::Log::Write("  [signal] " + name + " OnItemEquip"); });
        panel->OnItemRemove.AddListener(
            [name] { engine::Log::Write("  [signal] " + name + " OnItemRemove"); });
    }
    demo.Frame();

    demo.Pickup(demo.Spawn("Rifle Ammo", 20));
    demo.Pickup(demo.Spawn("Wood", 10));

    // The crate lists templates; it keeps copies of its own.
    engine::Object& crateObject = demo.world.CreateObject("Supply Crate");
    crateObject.SetTag("LootBox");
    // Inactive until the list below is complete, so the loot box has all its items to copy when it
    // starts.
    crateObject.SetActive(false);
    auto* crate = crateObject.AddComponent<BkInventory::LootBox>();
    for (const char* title : {"Pistol", "Rifle Ammo", "Canned Food", "Medkit", "Water Bottle"}) {
        // Templates are matched by object name and listed in the order of the titles; a title
        // without a match adds nothing.
        for (engine::Object* t : demo.templates) {
            if (t->Name() == title) {
                crate->lootBoxItems.emplace_back(t->GetComponent<Item>());
            }
        }
    }
    crateObject.SetActive(true);
    // Called before the search and again after the window has closed, so the two lines show what
    // the session took out. It reads the crate's list at the time of the call, not a copy.
    auto describe = [&] {
        std::string line = "Supply Crate holds:";
        for (const auto& item : crate->lootBoxItems) {
            line += " " + (item != nullptr ? item->title : std::string("?"));
        }
        engine::Log::Write(line);
    };
    describe();

    engine::Log::Write("Search Supply Crate");
    inventory.SearchLootBox(crate);
    // Gives the window and the loot grid time to come up before their state is read.
    demo.Frames(2);
    engine::Log::Write(
        std::string("Window open: ") + (inventory.inventoryManager->isOpen ? "yes" : "no") +
        ", loot grid shown: " + (inventory.lootPanel->GetObject().ActiveSelf() ? "yes" : "no"));
    demo.Picture("Crate searched: its items laid out in the loot grid, column by column", true);

    demo.Drag(demo.Placed("Pistol"), demo.CellCentre(200, 200),
              "Pistol from the loot grid to the secondary holster");
    demo.Picture("Pistol equipped into the secondary holster", true);

    auto* clicks = demo.rig.sounds->source.Get();
    // The count runs on from earlier plays, so the difference gives the clicks of this drag alone.
    // With no source both counts are 0 and so is the result.
    const int clicksBefore = clicks != nullptr ? clicks->CountPlays("ui_click") : 0;
    // The backpack's ammo was picked up before the crate was opened, so it is number 0 in the list
    // and the crate's is number 1. Swapping the two would drag the stack the other way.
    demo.Drag(demo.Placed("Rifle Ammo", 1), demo.ItemPoint(*demo.Placed("Rifle Ammo", 0)),
              "Rifle Ammo x30 from the loot grid onto the backpack's Rifle Ammo x20");
    engine::Log::Write(
        "Click sounds played: " +
        std::to_string((clicks != nullptr ? clicks->CountPlays("ui_click") : 0) - clicksBefore));
    demo.Picture("Stacks merged: 20 + 30 = 50 in the backpack", true);

    demo.Drag(demo.Placed("Canned Food"), demo.CellCentre(4, 0),
              "Canned Food from the loot grid to backpack (4, 0)");
    demo.Picture("Canned food moved into the backpack", true);

    demo.Drag(demo.Placed("Medkit"), demo.CellCentre(100, 100), "Medkit onto the primary holster");
    demo.Picture("Falls back: a holster takes weapons only", true);

    // The point must lie clear of the window and the holsters; letting go there drops the item
    // because dragItemOutsideToDrop was set above.
    demo.Drag(demo.Placed("Wood"), {1800.0f, 80.0f}, "Wood out of the window, over nothing");
    if (const engine::Object* wood = demo.world.FindByName("Wood")) {
        const engine::Vec3 at = wood->Position();
        engine::Log::Write("Wood lies in the world at " + PositionText(at));
    }
    demo.Picture("Wood dropped in front of the player", true);

    engine::Log::Write("Close the window");
    // The key is down for one frame and up for the next. Closing hands the loot grid's items back
    // to the crate, so describe has to wait until after.
    demo.Pointer().PressKey(engine::KeyCode::Tab);
    demo.Frame();
    demo.Pointer().ReleaseKey(engine::KeyCode::Tab);
    demo.Frame();
    describe();
    demo.Picture("Window closed: what was left in the loot grid went back into the crate");
}

}  // namespace app
