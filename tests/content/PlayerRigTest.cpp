// The default player as a level holds it: dying puts the weapons away and shows the game-over
// screen, but the body stays in the world to hear the respawn and stand up at full health, armed.

#include "content/ItemTemplates.h"
#include "content/PlayerRig.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "player/WeaponManager.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerRigTest, DeathPutsTheWeaponsAwayButKeepsTheBodyForTheRespawn) {
    engine::ClassWideState::ResetAll();
    {
        engine::World world;
        engine::Object& ground = world.CreateObject("Ground");
        ground.SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
        const auto templates = content::ItemTemplates::Create(world);
        const content::PlayerRig player = content::PlayerRig::Build(world, templates, {0.0f, 0.0f, 0.0f});
        world.Step(0.02f);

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
        EXPECT_EQ(player.equipment.hands.holderAnimator->GetLayerWeight(1), 1.0f);
    }
    engine::ClassWideState::ResetAll();
}

}  // namespace
