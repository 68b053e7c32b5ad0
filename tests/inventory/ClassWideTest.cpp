// The inventory folder's class-wide values go back to their start with every reset.

#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/Tooltip.h"
#include "tests/inventory/InventoryFixture.h"

namespace {

// The values are first moved away from their start, since resetting untouched ones would prove
// nothing, and the ASSERT makes sure the ammo list has an entry to lose. The hovered item still
// exists at the reset, so its null comes from the reset and not from destruction.
TEST(InventoryClassWide, ResetClosesTheWindowAndForgetsTheHoverAndTheAmmo) {
    invtest::InventoryScene scene;
    BkInventory::Item& ammo = scene.MakeStack(3, 30, 120, "Ammo");
    ASSERT_TRUE(scene.inventory->AddItem(&ammo));
    scene.Frame();
    ASSERT_EQ(BkInventory::BkFPSInventoryExtended::ammoItems.size(), 1u);
    BkInventory::InventoryManager::showInventory = true;
    BkInventory::Tooltip::showTooltip = true;
    BkInventory::Tooltip::hoveredItem = &ammo;

    engine::ClassWideState::ResetAll();
    EXPECT_FALSE(BkInventory::InventoryManager::showInventory);
    EXPECT_FALSE(BkInventory::Tooltip::showTooltip);
    EXPECT_EQ(BkInventory::Tooltip::hoveredItem, nullptr);
    EXPECT_TRUE(BkInventory::BkFPSInventoryExtended::ammoItems.empty());
}

}  // namespace
