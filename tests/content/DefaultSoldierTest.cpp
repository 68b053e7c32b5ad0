// The default game's soldier in a scene with the player and two cover points: it notices the player,
// takes the cover point behind the crate, aims and fires, and once shot dead is searchable through
// its body parts.

#include "content/GameLayers.h"
#include "content/SoldierTemplate.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/physics/Physics.h"
#include "tests/npc/NpcScene.h"

#include <gtest/gtest.h>

namespace {

using npctest::NpcScene;

// The stages run as one story in one world: notice, take cover, fire, die, be searched. Each
// starts from the state the last one left, so the ASSERT lines stop the test where a later stage
// would have nothing to stand on.
TEST(DefaultSoldier, NoticesTakesHiddenCoverFiresAndDiesSearchable) {
    NpcScene scene;
    auto player = scene.Player({0.0f, 0.0f, 20.0f});
    ASSERT_EQ(player.body->Layer(), content::GameLayers::kPlayer);
    const engine::Object& soldierTemplate = content::SoldierTemplate::Create(scene.world);
    const engine::Object& pointTemplate = content::SoldierTemplate::CreateCoverPoint(scene.world);
    engine::Object& body = scene.world.Instantiate(soldierTemplate, {0.0f, 0.0f, 0.0f}, engine::kIdentity);
    auto* soldier = body.GetComponent<shooter::SoldierNPC>();
    auto* open = scene.world.Instantiate(pointTemplate, {1.0f, 0.0f, 3.0f}, engine::kIdentity)
                     .GetComponent<BraskFPS::Cover>();
    auto* hidden = scene.world.Instantiate(pointTemplate, {-4.0f, 0.0f, 6.0f}, engine::kIdentity)
                       .GetComponent<BraskFPS::Cover>();
    // Read as centre and size, the crate spans x -4.8 to -3.2 just in front of the point at z 6.
    // The line from that point to the player at (0, 20) crosses z 7.2 at about x -3.66, inside the
    // crate. From the other point it crosses at about x 0.75, in the open.
    scene.Box("Crate", {-4.0f, 0.5f, 7.2f}, {1.6f, 1.0f, 0.4f});
    scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();

    const double noticed =
        scene.RunUntil([&] { return soldier->currentTarget == player.cameraCollider; }, 4.0f);
    ASSERT_GT(noticed, 1.5);
    EXPECT_LT(noticed, 1.9);
    // The cover is checked one frame after the target is set, not in the same frame.
    scene.world.Step(npctest::kFrame);
    EXPECT_EQ(soldier->currentCover, hidden);
    EXPECT_FALSE(open->occupied);
    ASSERT_GT(scene.RunUntil([&] { return soldier->IsInCover(); }, 8.0f), 0.0);
    // Health is read once the soldier is in cover, so the loss that follows comes from fire after
    // that moment.
    const int health = player.stats->health;
    scene.RunUntil([&] { return player.stats->health < health; }, 2.0f);
    EXPECT_LT(player.stats->health, health);
    // The copy's aiming chain is its own.
    ASSERT_EQ(soldier->aimIK->bones.size(), 3u);
    EXPECT_TRUE(soldier->aimIK->bones[0]->IsChildOf(body));
    EXPECT_EQ(soldier->aimIK->target, player.camera);

    auto parts = body.GetComponentsInChildren<PlayerHitTarget>();
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_TRUE(shooter::DealDamage(*parts[0]->GetComponent<engine::Collider>(), 1000.0f, player.body));
    ASSERT_TRUE(soldier->IsDead());
    EXPECT_FALSE(hidden->occupied);
    const engine::Vec3 chest = parts[1]->GetObject().Position();
    // The ray starts about 2.15 from the chest (0.8 up, 2 along z), so its length of 3 reaches the
    // body with some to spare.
    const engine::Vec3 eye = chest + engine::Vec3{0.0f, 0.8f, 2.0f};
    const auto hit = engine::Physics::Raycast(scene.world, {eye, engine::Normalized(chest - eye)}, 3.0f);
    ASSERT_TRUE(hit.has_value());
    const auto* part = hit->collider->GetObject().GetComponent<PlayerHitTarget>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(hit->collider->GetObject().Tag(), "Flesh");
    // Whichever part the ray meets has to lead to the one loot box on the body's root.
    EXPECT_EQ(part->lootBox, body.GetComponent<BkInventory::LootBox>());
}

}  // namespace
