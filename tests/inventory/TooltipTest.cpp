// The tooltip following the pointer over items in the world, and the item action panel's buttons.

#include "inventory/InventoryInteraction.h"
#include "inventory/Tooltip.h"
#include "inventory/TooltipPointer.h"
#include "tests/inventory/InventoryFixture.h"

namespace {

using BkInventory::Item;
using BkInventory::Tooltip;
using invtest::InventoryScene;

// Builds a canvas with a tooltip panel, its header and body texts, and one crate the pointer can
// find. A test moves the pointer and runs a frame; the world picker answers with the crate or
// null, and the tooltip shows or hides to match. The raw pointers are handles to objects made
// through the world, and nothing here deletes them.
struct TooltipScene : InventoryScene {
    TooltipScene() {
        engine::Object& ui = world.CreateObject("Tooltip Canvas");
        ui.AddComponent<engine::Canvas>();
        panel = &world.CreateObject("Tooltip", &ui);
        panel->AddComponent<engine::RectTransform>();
        background = panel->AddComponent<engine::Image>();
        background->raycastTarget = false;
        engine::Object& title = world.CreateObject("Header", panel);
        title.AddComponent<engine::RectTransform>();
        engine::Object& body = world.CreateObject("Body", panel);
        body.AddComponent<engine::RectTransform>();
        tooltip = panel->AddComponent<Tooltip>();
        // The panel moves under the pointer: it must not take the hit from the item it describes.
        tooltip->header = title.AddComponent<engine::Text>();
        tooltip->header->raycastTarget = false;
        tooltip->tooltip = body.AddComponent<engine::Text>();
        tooltip->tooltip->raycastTarget = false;

        crate = &MakeItem(1, 1, 5, "Misc", 1, false, 1, "Ammo Crate");
        crate->description = "Heavy.";
        crate->GetObject().AddComponent<BkInventory::TooltipPointer>();
        // The world item lies in the left half of the screen, as a camera ray would find it.
        events->SetWorldPicker([this](engine::Vec2 p) -> engine::Object* {
            // Only x decides the hit: the tests' x values of 10, 20 and 30 find the crate, while
            // 900 gives null, meaning nothing lies under the pointer.
            return p.x < 50.0f && crate != nullptr ? &crate->GetObject() : nullptr;
        });
    }
    engine::Object* panel = nullptr;
    engine::Image* background = nullptr;
    Tooltip* tooltip = nullptr;
    Item* crate = nullptr;
};

TEST(Tooltip, ShownAtThePointerWhileItRestsOnAnItemAndAgainOnTheNextHover) {
    TooltipScene scene;
    scene.MoveTo({20.0f, 300.0f});
    scene.Frame();  // the tooltip follows on its own tick
    // The flag and the hovered item are static members, so they belong to the class and not to
    // this scene's tooltip.
    EXPECT_TRUE(Tooltip::showTooltip);
    EXPECT_EQ(Tooltip::hoveredItem, scene.crate);
    EXPECT_TRUE(scene.background->IsEnabled());
    EXPECT_TRUE(scene.tooltip->header->GetObject().ActiveSelf());
    const engine::Vec2 at = scene.tooltip->rectTransform->ScreenPosition();
    EXPECT_NEAR(at.x, 20.0f, 1e-3f);
    EXPECT_NEAR(at.y, 300.0f, 1e-3f);

    // At x = 30 the picker still returns the same crate, so this checks movement during one
    // unbroken hover, not a new one.
    scene.MoveTo({30.0f, 200.0f});
    scene.Frame();
    EXPECT_NEAR(scene.tooltip->rectTransform->ScreenPosition().y, 200.0f, 1e-3f) << "follows the pointer";

    scene.MoveTo({900.0f, 10.0f});
    scene.Frame();
    EXPECT_FALSE(Tooltip::showTooltip);
    // Hiding switches off the image and the text objects one by one. The panel object itself stays
    // active, because it carries the Tooltip component that has to notice the next hover.
    EXPECT_FALSE(scene.background->IsEnabled());
    EXPECT_FALSE(scene.tooltip->header->GetObject().ActiveSelf());
    EXPECT_TRUE(scene.panel->ActiveSelf()) << "the panel keeps ticking while hidden";

    scene.MoveTo({10.0f, 10.0f});
    scene.Frame();
    EXPECT_TRUE(scene.background->IsEnabled());
}

TEST(Tooltip, ContentComesFromTheItemOrIsEmpty) {
    TooltipScene scene;
    // Called directly, without pointer or frame, so only the filling of the two texts is tested.
    scene.tooltip->GenerateContent(scene.crate);
    EXPECT_EQ(scene.tooltip->header->text, "Ammo Crate");
    EXPECT_EQ(scene.tooltip->tooltip->text, "Heavy.");
    // A null item must clear both texts; otherwise the crate's words from the call above would
    // remain.
    scene.tooltip->GenerateContent(nullptr);
    EXPECT_EQ(scene.tooltip->header->text, "");
    EXPECT_EQ(scene.tooltip->tooltip->text, "");
}

TEST(ItemActionPanel, EachButtonActsOnItsItemAndHidesThePanel) {
    InventoryScene scene;
    engine::Object& panel = scene.world.CreateObject("Item Actions");
    auto* actions = panel.AddComponent<BkInventory::InventoryInteraction>();
    // The test never assigns the inventory. The component has to have found it by itself once this
    // frame has run.
    scene.Frame();
    ASSERT_EQ(actions->inventory, scene.inventory);

    Item& wood = scene.MakeItem(1, 1, 9, "Building", 8, true, 50);
    ASSERT_TRUE(scene.inventory->AddItem(&wood));
    // The panel is given what Placed returns for the wood, not the Item itself. The selection is
    // set once and serves all three buttons below.
    actions->InventoryItem = scene.Placed(wood);
    // The stack of 8 is halved: 4 stay in wood and the split-off part becomes a second inventory
    // entry.
    actions->UnstackItem();
    EXPECT_EQ(wood.stackSize, 4);
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 2u);
    EXPECT_FALSE(panel.ActiveSelf());

    // Each button hides the panel, so it is shown again before the next press; otherwise the check
    // after that press would pass without proving anything.
    panel.SetActive(true);
    actions->Useitem();
    EXPECT_EQ(wood.stackSize, 3);
    EXPECT_FALSE(panel.ActiveSelf());

    panel.SetActive(true);
    // Wood leaves with its remaining 3, and the stack split off earlier is the one entry left.
    actions->RemoveItem();
    EXPECT_TRUE(wood.GetObject().ActiveInHierarchy()) << "dropped into the world";
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 1u);
    EXPECT_FALSE(panel.ActiveSelf());

    panel.SetActive(true);
    actions->InventoryItem = nullptr;
    actions->RemoveItem();
    EXPECT_FALSE(panel.ActiveSelf()) << "no item: nothing happens but the panel still hides";
}

TEST(ItemActionPanel, DroppingAnEquippedItemEmptiesItsPanel) {
    invtest::Setup setup;
    setup.panels = {{"Weapon", 2, 2}};
    InventoryScene scene(setup);
    auto* actions =
        scene.world.CreateObject("Item Actions").AddComponent<BkInventory::InventoryInteraction>();
    scene.Frame();
    BkInventory::EquipmentPanel* holster = scene.panels[0];
    Item& pistol = scene.MakeItem(2, 2, 3, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&pistol));
    scene.Frame();
    ASSERT_EQ(holster->equipedItem, &pistol);
    // Counting starts after the pistol is equipped, so just the removal below can raise the count.
    invtest::Counter removed(holster->OnItemRemove);

    actions->InventoryItem = scene.Placed(pistol);
    actions->RemoveItem();
    EXPECT_TRUE(pistol.GetObject().ActiveInHierarchy());
    // The panel is already empty before the next frame, while the removal event is counted after
    // one.
    EXPECT_EQ(holster->equipedItem, nullptr) << "the panel no longer holds what lies in the world";
    scene.Frame();
    EXPECT_EQ(removed.count, 1);
    EXPECT_TRUE(scene.Free(100, 100));

    Item& rifle = scene.MakeItem(2, 2, 4, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    // Checked without a frame in between, so the rifle must be equipped within AddItem itself.
    EXPECT_EQ(holster->equipedItem, &rifle) << "the emptied panel takes the next weapon";
}

}  // namespace
