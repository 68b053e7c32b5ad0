// Equipment panels report their equipped item's arrival and departure, and have the weapon slots
// put a removed weapon away.

#include "platform/kits/shooter/Weapon.h"
#include "player/WeaponManager.h"
#include "tests/inventory/InventoryFixture.h"

namespace {

using BkInventory::Item;
using invtest::Counter;
using invtest::InventoryScene;

// Changes to a panel's equipedItem surface as OnItemEquip or OnItemRemove once a frame runs, and
// lastItem holds the item last reported. The tests fill or clear the slot through the inventory, a
// drag or a direct write, step frames, then read the counters and the weapon manager's state. A
// counter sees only signals fired after it is built, so its place relative to the first equip
// decides the expected totals. Weapons are matched to items by name, which is why the scene builds
// a Rifle and a Pistol.
struct PanelScene : InventoryScene {
    PanelScene() : InventoryScene(Setup()) {
        panel = panels[0];
        engine::Object& holder = world.CreateObject("Weapon Holder");
        weapons = holder.AddComponent<BraskFPS::WeaponManager>();
        // Creation order fixes the indices the tests rely on: weapons[0] is the Rifle and
        // weapons[1] the Pistol.
        for (const char* name : {"Rifle", "Pistol"}) {
            engine::Object& o = world.CreateObject(name, &holder);
            auto* weapon = o.AddComponent<shooter::Weapon>();
            weapon->weaponName = name;
            weapons->weapons.emplace_back(weapon);
        }
        Frame();
    }
    // Static because it runs as an argument to the base constructor, before any PanelScene member
    // exists. It also lets a test build the same panel without weapon slots.
    static invtest::Setup Setup() {
        invtest::Setup setup;
        setup.panels = {{"Weapon", 4, 2}};
        return setup;
    }
    // Shows the weapon of that name, as the weapon slots would.
    void Show(const char* name) {
        for (const auto& weapon : weapons->weapons) {
            // Runs for every weapon, so showing one hides the rest. A name that matches none would
            // hide them all yet leave activeWeapon as it was.
            weapon->GetObject().SetActive(weapon->weaponName == name);
            if (weapon->weaponName == name) {
                weapons->activeWeapon = weapon;
            }
        }
    }
    BkInventory::EquipmentPanel* panel = nullptr;
    BraskFPS::WeaponManager* weapons = nullptr;
};

TEST(EquipmentPanelReports, AnEquipAndARemovalEachOnceOnTheNextTick) {
    PanelScene scene;
    Counter equipped(scene.panel->OnItemEquip);
    Counter removed(scene.panel->OnItemRemove);
    Item& rifle = scene.MakeItem(4, 2, 1, "Weapon", 1, false, 1, "Rifle");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    // Adding the item fires nothing by itself; the signal waits for the next frame.
    EXPECT_EQ(equipped.count, 0);
    scene.Frame();
    EXPECT_EQ(equipped.count, 1);
    EXPECT_EQ(scene.panel->lastItem, &rifle);
    scene.Frames(3);
    EXPECT_EQ(equipped.count, 1);

    scene.Show("Rifle");
    // Clearing the field directly empties the slot while the rifle item itself stays alive, unlike
    // the destroyed-item case.
    scene.panel->equipedItem = nullptr;
    scene.Frame();
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(scene.panel->lastItem, nullptr);
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr) << "the removed item's weapon is put away";
    EXPECT_FALSE(scene.weapons->weapons[0]->GetObject().ActiveSelf());
    EXPECT_EQ(scene.audio->CountPlays("hide"), 1);
}

TEST(EquipmentPanelReports, AnotherItemsRemovalLeavesTheShownWeapon) {
    PanelScene scene;
    Item& rifle = scene.MakeItem(4, 2, 1, "Weapon", 1, false, 1, "Rifle");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    scene.Frame();
    scene.Show("Pistol");
    scene.panel->equipedItem = nullptr;
    scene.Frame();
    // The Rifle item left while the Pistol was shown, so the names differ and the active weapon
    // must survive.
    EXPECT_EQ(scene.weapons->activeWeapon, scene.weapons->weapons[1]);
    EXPECT_TRUE(scene.weapons->weapons[1]->GetObject().ActiveSelf());
}

TEST(EquipmentPanelReports, DraggingTheWeaponOutAndBackReportsARemovalThenAnEquip) {
    PanelScene scene;
    scene.OpenWindow();
    Item& rifle = scene.MakeItem(4, 2, 1, "Weapon", 1, false, 1, "Rifle");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    // The first equip is reported during these frames, before the counters exist, so the counts
    // below cover only the drag.
    scene.Frames(20);
    Counter equipped(scene.panel->OnItemEquip);
    Counter removed(scene.panel->OnItemRemove);
    scene.Show("Rifle");

    // Held over a covered spot for a few frames, then let go: it returns to the panel.
    Item& blocker = scene.MakeItem(5, 4);
    ASSERT_TRUE(scene.inventory->AddItem(&blocker));
    scene.DragTo(scene.ItemPoint(rifle), scene.CellCentre(2, 2));
    // The removal is reported while the item is still held, so the weapon is put away before the
    // drop is decided.
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr);
    scene.Release();
    scene.Frame();
    EXPECT_EQ(equipped.count, 1);
    EXPECT_EQ(scene.panel->equipedItem, &rifle);
}

TEST(EquipmentPanelReports, ADestroyedEquippedItemIsReportedGoneAndItsWeaponPutAway) {
    PanelScene scene;
    Item& rifle = scene.MakeItem(4, 2, 1, "Weapon", 1, false, 1, "Rifle");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    scene.Frame();
    scene.Show("Rifle");
    Counter equipped(scene.panel->OnItemEquip);
    Counter removed(scene.panel->OnItemRemove);
    scene.inventory->RemoveItem(scene.Placed(rifle));
    scene.Frame();  // the item is destroyed at the end of this frame
    scene.Frame();
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr);

    // A new weapon dropped straight in after a destroyed one is reported on the tick after.
    Item& second = scene.MakeItem(4, 2, 1, "Weapon", 1, false, 1, "Rifle");
    ASSERT_TRUE(scene.inventory->AddItem(&second));
    scene.Frame();
    EXPECT_EQ(equipped.count, 1);
    scene.world.Destroy(second.GetObject());
    // The slot is refilled before the destroyed item's removal has been reported, so the panel
    // goes from a dead item to a live one with no empty tick set by the test.
    scene.panel->equipedItem = &scene.MakeItem(1, 1, 2, "Weapon", 1, false, 1, "Pistol");
    scene.Frame();
    scene.Frame();
    // Destruction takes effect at the end of the first frame, the second reports the removal, and
    // the third reports the Pistol. Removal and equip therefore never share a tick here: the
    // counts go from 2 and 1 to 2 and 2.
    EXPECT_EQ(removed.count, 2);
    EXPECT_EQ(equipped.count, 1);
    scene.Frame();
    EXPECT_EQ(equipped.count, 2);
}

TEST(EquipmentPanelReports, WithoutWeaponSlotsTheRemovalIsStillReported) {
    // The base scene has the same panel but no weapon manager, so the removal must be reported
    // with nothing to put away.
    invtest::InventoryScene scene(PanelScene::Setup());
    scene.Frame();
    Counter removed(scene.panels[0]->OnItemRemove);
    Item& rifle = scene.MakeItem(4, 2, 1, "Weapon");
    ASSERT_TRUE(scene.inventory->AddItem(&rifle));
    scene.Frame();
    scene.panels[0]->equipedItem = nullptr;
    scene.Frame();
    EXPECT_EQ(removed.count, 1);
}

TEST(EquipmentPanelReports, ADirectSwapIsNotReported) {
    PanelScene scene;
    Counter equipped(scene.panel->OnItemEquip);
    Counter removed(scene.panel->OnItemRemove);
    Item& a = scene.MakeItem(1, 1, 1, "Weapon");
    Item& b = scene.MakeItem(1, 1, 2, "Weapon");
    scene.panel->equipedItem = &a;
    // This frame gets the first item reported, so the next write replaces a known item rather than
    // filling an empty slot.
    scene.Frame();
    scene.panel->equipedItem = &b;
    scene.Frames(2);
    EXPECT_EQ(equipped.count, 1);
    EXPECT_EQ(removed.count, 0);
    // Only a passage through empty or a destroyed item resets lastItem, so after a swap between
    // live items it still names the first one.
    EXPECT_EQ(scene.panel->lastItem, &a);
}

}  // namespace
