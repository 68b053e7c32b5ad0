// The default inventory window answers the pointer: the window opens on its key and a picked-up
// item can be dragged onto a holster, with its stack counter never standing in for the item.

#include "content/InventoryRig.h"
#include "content/ItemTemplates.h"
#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

#include <gtest/gtest.h>

namespace {

// Phones draw the UI at a canvas scale factor other than 1: here 2, on a screen twice the size,
// so the window's layout fits as it does at 1.
void AtPhoneScale(engine::World& world, const content::InventoryRig& rig) {
    rig.canvas->GetComponent<engine::Canvas>()->scaleFactor = 2.0f;
    world.Service<engine::UiScreen>().size = engine::UiScreen::SizeOf(world) * 2.0f;
}

TEST(InventoryRigPointer, APistolDraggedFromTheBackpackLandsInTheSecondaryHolster) {
    engine::World world{engine::WorldDef::Defaults()};
    const auto templates = content::ItemTemplates::Create(world);
    const content::InventoryRig rig = content::InventoryRig::Build(world);
    AtPhoneScale(world, rig);
    ASSERT_NE(world.FindService<engine::EventSystem>(), nullptr);
    engine::Input& input = world.Service<engine::Input>();
    // With automatic equipping on, the pistol could go straight to a holster, and the drag would
    // not start from the backpack.
    rig.inventory->autoEquipItems = false;
    auto step = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0f / 30.0f);
        }
    };
    step();
    input.PressKey(engine::KeyCode::Tab);
    step();
    input.ReleaseKey(engine::KeyCode::Tab);
    ASSERT_TRUE(rig.inventory->inventoryManager->isOpen);

    auto* pistol =
        content::ItemTemplates::Spawn(world, templates, "Pistol")->GetComponent<BkInventory::Item>();
    ASSERT_TRUE(rig.inventory->AddItem(pistol));
    // Thirty frames are one second, time for the new entry to settle before its rectangle is
    // measured.
    step(30);
    BkInventory::InventoryItem* placed = rig.inventory->inventoryItems[0].Get();
    const auto rect = placed->m_rect->ScreenRect();
    const engine::Vec2 from = rect.Center();
    engine::EventSystem& events = *world.FindService<engine::EventSystem>();
    // The hit must be the item's own object and not a child drawn over it, or the drag would take
    // hold of the wrong thing.
    EXPECT_EQ(events.Raycast(from), &placed->GetObject()) << "the counter lets the hit through";

    // (200, 200) addresses the holster's slot in the same numbering as the backpack's cells; the
    // dropped item must report this pair as its x and y.
    const engine::Vec2 to = rig.inventory->FindSlotByIndex(200, 200)
                                ->GetObject()
                                .GetComponent<engine::RectTransform>()
                                ->ScreenRect()
                                .Center();
    // The pointer rests on the item for a frame before the button goes down, so the press finds it
    // already there.
    input.SetPointerPosition(from);
    step();
    input.SetMouseButton(0, true);
    step();
    // With the button held, the pointer first moves 20 pixels to start a drag, then jumps to the
    // holster, then moves one more pixel so that there is also a movement over the target before
    // the release.
    for (const engine::Vec2 p : {from + engine::Vec2{0.0f, -20.0f}, to, to + engine::Vec2{1.0f, 0.0f}}) {
        input.SetPointerPosition(p);
        step();
    }
    input.SetMouseButton(0, false);
    step(30);
    EXPECT_EQ(placed->x, 200);
    EXPECT_EQ(placed->y, 200);
    EXPECT_EQ(rig.panels[1]->equipedItem, pistol);
    const auto landed = placed->m_rect->ScreenRect();
    const auto cell = rig.inventory->FindSlotByIndex(200, 200)
                          ->GetObject()
                          .GetComponent<engine::RectTransform>()
                          ->ScreenRect();
    // The item shares the slot's left edge and its highest y, and from that corner covers two
    // cells each way. Everything is in screen pixels, so the doubled canvas scale is part of what
    // is tested.
    EXPECT_NEAR(landed.min.x, cell.min.x, 1.0f);
    EXPECT_NEAR(landed.Max().y, cell.Max().y, 1.0f);
    EXPECT_NEAR(landed.size.x, 2.0f * cell.size.x, 1.0f) << "the 2 x 2 pistol covers the holster";
    EXPECT_NEAR(landed.size.y, 2.0f * cell.size.y, 1.0f);
}

TEST(InventoryRigPointer, DoubleClickingFoodEatsOneUnitWhileDoubleClickingWoodSplitsIt) {
    engine::World world{engine::WorldDef::Defaults()};
    const auto templates = content::ItemTemplates::Create(world);
    const content::InventoryRig rig = content::InventoryRig::Build(world);
    AtPhoneScale(world, rig);
    engine::Input& input = world.Service<engine::Input>();
    auto step = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0f / 30.0f);
        }
    };
    // Each press and release gets its own frame, which puts the two presses two frames, about
    // 0.067 s, apart. The entry's rectangle is read afresh on each call, so the entry must already
    // have settled.
    auto doubleClick = [&](BkInventory::InventoryItem& placed) {
        input.SetPointerPosition(placed.m_rect->ScreenRect().Center());
        step();
        for (int click = 0; click < 2; ++click) {
            input.SetMouseButton(0, true);
            step();
            input.SetMouseButton(0, false);
            step();
        }
    };
    step();
    // Opens the window through the class-wide flag instead of the key. The flag outlives this
    // world, so the last line of the test sets it back.
    BkInventory::InventoryManager::showInventory = true;
    auto* food =
        content::ItemTemplates::Spawn(world, templates, "Canned Food")->GetComponent<BkInventory::Item>();
    auto* wood = content::ItemTemplates::Spawn(world, templates, "Wood")->GetComponent<BkInventory::Item>();
    // Set before the item is added, so one unit eaten shows as 3 going to 2.
    food->stackSize = 3;
    ASSERT_TRUE(rig.inventory->AddItem(food));
    ASSERT_TRUE(rig.inventory->AddItem(wood));
    step(30);

    doubleClick(*rig.inventory->inventoryItems[0]);
    EXPECT_EQ(food->stackSize, 2) << "a consumable is used, not split";
    // Still two entries: eating made no new one, and the wood is still at index 1 for the next
    // double click.
    ASSERT_EQ(rig.inventory->inventoryItems.size(), 2u);

    doubleClick(*rig.inventory->inventoryItems[1]);
    EXPECT_EQ(wood->stackSize, 5) << "building material is split in two";
    // The half split off is a new entry beside the food and the remaining wood, which makes three.
    EXPECT_EQ(rig.inventory->inventoryItems.size(), 3u);
    BkInventory::InventoryManager::showInventory = false;
}

}  // namespace
