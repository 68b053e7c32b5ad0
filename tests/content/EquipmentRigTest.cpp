// The default player rig's equipment as the content wires it: start-up items drawn from their
// holster, the HUD's slot buttons, a barricade from the HUD's building menu paid with three wood,
// and click-to-pick-up through the pointer's way into the world.

#include "content/EquipmentRig.h"
#include "content/ItemTemplates.h"
#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/PickupItem.h"
#include "inventory/TouchPickupInventoryItem.h"
#include "persistence/SaveData.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/BuildingMenu.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/AddItemsOnStart.h"
#include "player/ObjectPlacement.h"
#include "player/WeaponManager.h"

#include <gtest/gtest.h>

namespace {

// Every scene starts from the game's fresh class-wide values, and leaves them so.
struct FreshState {
    FreshState() { Reset(); }
    ~FreshState() { Reset(); }
    static void Reset() { engine::ClassWideState::ResetAll(); }
};

// FreshState is a base and not a member so that its reset comes before the world is built and
// again after the world is destroyed.
class EquipmentRigTest : public ::testing::Test, private FreshState {
  protected:
    EquipmentRigTest()
        : templates(content::ItemTemplates::Create(world)),
          player(content::EquipmentRig::Build(world, templates)) {
        engine::Object& ground = world.CreateObject("Ground");
        ground.SetTag("Terrain");
        ground.SetPosition({0.0f, -0.5f, 0.0f});
        // The box is 1 high and centred at y -0.5, which puts its top at y 0, the height the
        // barricade test aims at.
        ground.AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    }

    // Lists the templates of these titles as start items before the first frame runs, then plays
    // 0.1 s, which is 5 frames. A title given three times is listed three times, and one that
    // matches no template adds nothing.
    void Start(std::initializer_list<const char*> titles) {
        for (const char* title : titles) {
            for (engine::Object* t : templates) {
                if (t->Name() == title) {
                    hud.startItems->items.emplace_back(t->GetComponent<BkInventory::Item>());
                }
            }
        }
        Run(0.1f);
    }
    void Step() { world.Step(0.02f); }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count: 0.7 s gives 35 frames even
        // if the division lands just under 35.
        for (int i = static_cast<int>(seconds / 0.02f + 0.5f); i > 0; --i) {
            Step();
        }
    }
    // Touch down and touch up each get a frame of their own, so the UI sees a press and then a
    // release.
    void Tap(const engine::Object& target) {
        input.SetTouch(0, target.GetComponent<engine::RectTransform>()->ScreenRect().Center());
        Step();
        input.EndTouch(0);
        Step();
    }
    // Counts inventory entries, not units in their stacks, and skips empty places in the list.
    int PlacedWood() const {
        int count = 0;
        for (const auto& placed : rig.inventory->inventoryItems) {
            count += placed != nullptr && placed->item->title == "Wood" ? 1 : 0;
        }
        return count;
    }

    // Members are built in the order declared here: the world comes first because the input, the
    // templates and the player are all made from it. The last three are references into `player`
    // and need no building of their own.
    engine::World world;
    engine::Input& input = world.Service<engine::Input>();
    std::vector<engine::Object*> templates;
    content::EquipmentRig player;
    const content::InventoryRig& rig = player.inventory;
    const content::WeaponRig& hands = player.hands;
    const content::HudRig& hud = player.hud;
};

TEST_F(EquipmentRigTest, StartItemsAreHolsteredAndDrawnAndTheSlotButtonsSwitch) {
    Start({"Rifle", "Pistol"});
    EXPECT_EQ(hands.weapons->activeWeapon, hands.rifle) << "the first holstered weapon comes out";
    ASSERT_EQ(hud.slotButtons.size(), 2u);
    Tap(hud.slotButtons[1]->GetObject());
    // A button switch hides the old weapon at 0.5 s and raises the new one at 0.6 s, so 0.7 s is
    // enough to see it finished.
    Run(0.7f);
    EXPECT_EQ(hands.weapons->activeWeapon, hands.pistol);
    EXPECT_FALSE(hands.rifle->GetObject().ActiveSelf());
}

TEST_F(EquipmentRigTest, TheBuildingMenuBuildsABarricadeForThreeWood) {
    Start({"Wood", "Wood", "Wood"});
    ASSERT_EQ(hud.buildingMenu->buttons.size(), 1u);
    Tap(hud.buildingMenu->buttons[0]->GetObject());
    // The pointer is kept because placing clears objectToPlace while the object itself stays in
    // the world as the barricade; its position is checked through this pointer afterwards.
    engine::Object* preview = hud.placement->objectToPlace.Get();
    ASSERT_NE(preview, nullptr);
    // Aims the camera at a point on the ground 3 ahead, then allows 10 frames for the preview to
    // get there before the click.
    hands.camera->LookAt({0.0f, 0.0f, 3.0f});
    Run(0.2f);
    input.SetMouseButton(0, true);
    Step();
    input.SetMouseButton(0, false);
    Step();
    EXPECT_EQ(hud.placement->objectToPlace, nullptr);
    EXPECT_NEAR(preview->Position().z, 3.0f, 0.05f);
    EXPECT_EQ(PlacedWood(), 0);
}

TEST_F(EquipmentRigTest, AClickOnAnItemInTheWorldTakesItInClickMode) {
    Start({});
    hud.pickup->interactionType = BkInventory::InteractionType::clickToPickup;
    engine::Object* water = content::ItemTemplates::Spawn(world, templates, "Water Bottle");
    water->SetPosition({0.0f, 1.0f, 2.0f});
    water->AddComponent<BkInventory::TouchPickupInventoryItem>();
    Step();
    // Projected after a frame has run with the bottle in place; only x and y of the result serve
    // as the pointer position.
    const engine::Vec3 onScreen = engine::Camera::Main(world)->WorldToScreenPoint(water->Position());
    input.SetPointerPosition({onScreen.x, onScreen.y});
    input.SetMouseButton(0, true);
    Step();
    input.SetMouseButton(0, false);
    Step();
    EXPECT_FALSE(water->ActiveSelf());
    // No start items were asked for, so the single entry is the bottle.
    EXPECT_EQ(rig.inventory->inventoryItems.size(), 1u);
}

}  // namespace
