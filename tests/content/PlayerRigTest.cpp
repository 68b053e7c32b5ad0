// The default player as a level holds it: dying puts the weapons away and shows the game-over
// screen, but the body stays in the world to hear the respawn and stand up at full health, armed.

#include "content/ItemTemplates.h"
#include "content/PlayerRig.h"
#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/media/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "player/WeaponManager.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerRigTest, DeathPutsTheWeaponsAwayButKeepsTheBodyForTheRespawn) {
    // Whether the player is dead is class-wide state that outlives a world, so it is cleared
    // before the test and again at the end. The inner block destroys the world before that last
    // reset.
    engine::ClassWideState::ResetAll();
    {
        engine::World world;
        engine::Object& ground = world.CreateObject("Ground");
        ground.SetPosition({0.0f, -0.5f, 0.0f});
        // The box is 1 high and centred at y -0.5, so its top lies at y 0, where the player is
        // placed.
        ground.AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
        const auto templates = content::ItemTemplates::Create(world);
        const content::PlayerRig player = content::PlayerRig::Build(world, templates, {0.0f, 0.0f, 0.0f});
        world.Step(0.02f);

        // Writing the field kills nobody by itself; the death is picked up during the steps that
        // follow, 5 of 0.02 s or 0.1 s in all.
        player.stats->health = 0;
        for (int i = 0; i < 5; ++i) {
            world.Step(0.02f);
        }
        ASSERT_TRUE(shooter::PlayerStats::isPlayerDead);
        EXPECT_FALSE(player.equipment.hands.weapons->GetObject().ActiveInHierarchy()) << "weapons put away";
        EXPECT_TRUE(player.body->ActiveInHierarchy());

        player.stats->Respawn();
        world.Step(0.02f);
        EXPECT_FALSE(shooter::PlayerStats::isPlayerDead);
        EXPECT_EQ(player.stats->health, 100);
        // The same body plays on after a respawn: its weapons come back with it, raised.
        EXPECT_TRUE(player.equipment.hands.weapons->GetObject().ActiveInHierarchy()) << "weapons back";
        // Full weight on layer 1 is what counts as the weapons being raised.
        EXPECT_EQ(player.equipment.hands.holderAnimator->GetLayerWeight(1), 1.0f);
    }
    engine::ClassWideState::ResetAll();
}

TEST(PlayerRigTest, AGrenadeGoesToItsPouchAndComesOutOnItsKeyOnly) {
    // Declared before the world, so it is destroyed after it.
    engine::FreshClassWideState fresh;
    engine::World world{engine::WorldDef::Defaults()};
    const auto templates = content::ItemTemplates::Create(world);
    const content::PlayerRig player = content::PlayerRig::Build(world, templates, {0.0f, 0.0f, 0.0f});
    const auto& panels = player.equipment.inventory.panels;
    // Stops the test here if the count is wrong, since panels[2] is read further down.
    ASSERT_EQ(panels.size(), 3u);
    world.Step(0.02f);

    engine::Object* grenade = content::ItemTemplates::Spawn(world, templates, "Grenade");
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE(player.equipment.inventory.inventory->AddItem(grenade->GetComponent<BkInventory::Item>()));
    for (int i = 0; i < 5; ++i) {
        world.Step(0.02f);
    }
    ASSERT_NE(panels[2]->equipedItem, nullptr);
    EXPECT_EQ(panels[2]->equipedItem->title, "Grenade");
    // A reference to the live component, so the same name shows the state before and after the key
    // press.
    const BraskFPS::WeaponManager& slots = *player.equipment.hands.weapons;
    EXPECT_EQ(slots.activeWeapon, nullptr) << "not drawn on pickup";

    engine::Input& input = world.Service<engine::Input>();
    // The key is down for exactly one step. The five steps after the release give the weapon
    // change time to finish before the checks.
    input.PressKey(engine::KeyCode::Alpha3);
    world.Step(0.02f);
    input.ReleaseKey(engine::KeyCode::Alpha3);
    for (int i = 0; i < 5; ++i) {
        world.Step(0.02f);
    }
    ASSERT_NE(slots.activeWeapon, nullptr);
    EXPECT_EQ(slots.activeWeapon->weaponName, "Grenade");
    EXPECT_TRUE(slots.activeWeapon->GetObject().ActiveInHierarchy());
}

}  // namespace
