// The kit's soldier wired to perception and cover, in a real scene: it notices the player, runs to
// the nearest free cover point hidden from the player, aims and fires from there, steps out to look
// when the player stays out of sight, gives up in the end, and once dead is searchable through its
// body parts.

#include "NpcScene.h"
#include "npc/VisionUI.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

namespace {

using npctest::kFrame;
using npctest::Lists;
using npctest::NpcScene;

// Distance from `point` to the ray from `origin` along `direction` (unit length).
float MissDistance(engine::Vec3 origin, engine::Vec3 direction, engine::Vec3 point) {
    const engine::Vec3 toPoint = point - origin;
    return engine::Length(toPoint - direction * std::max(engine::Dot(toPoint, direction), 0.0f));
}

// A soldier at the origin facing the player 20 units away, with three cover points: the nearest in
// plain view of the player, one behind a low crate (the soldier's eyes see over it), and a farther
// one behind a wall.
struct Skirmish {
    Skirmish() {
        player = scene.Player({0.0f, 0.0f, 20.0f});
        soldier = scene.Soldier({0.0f, 0.0f, 0.0f});
        soldier.soldier->damage = 1.0f;
        open = &scene.CoverPoint("Open Cover", {1.0f, 0.0f, 3.0f});
        crate = &scene.CoverPoint("Crate Cover", {-4.0f, 0.0f, 6.0f});
        scene.Box("Crate", {-4.0f, 0.5f, 7.2f}, {1.6f, 1.0f, 0.4f});
        far = &scene.CoverPoint("Far Cover", {10.0f, 0.0f, -10.0f});
        scene.Box("Far Wall", {10.0f, 1.5f, -9.0f}, {2.0f, 3.0f, 0.4f});
        registry = scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
    }
    double Notice() {
        return scene.RunUntil([&] { return soldier.soldier->currentTarget == player.cameraCollider; }, 4.0f);
    }
    double ReachCover() {
        return scene.RunUntil([&] { return soldier.soldier->IsInCover(); }, 8.0f);
    }

    NpcScene scene;
    npctest::PlayerRig player;
    npctest::SoldierRig soldier;
    BraskFPS::Cover* open = nullptr;
    BraskFPS::Cover* crate = nullptr;
    BraskFPS::Cover* far = nullptr;
    BraskFPS::CoverList* registry = nullptr;
};

TEST(SoldierCombat, FirstActiveTheSoldierFindsItsPartsAndLinksItsBodyToItsLoot) {
    NpcScene scene;
    scene.Player({0.0f, 0.0f, -60.0f});
    auto rig = scene.Soldier({0.0f, 0.0f, 0.0f});
    engine::Object& hand = scene.world.CreateObject("Hand", rig.bones[2]);
    auto* stowed = hand.AddComponent<PlayerHitTarget>();
    hand.SetActive(false);
    auto* registry = scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
    scene.world.Step(kFrame);
    shooter::SoldierNPC& s = *rig.soldier;
    EXPECT_EQ(s.vision, rig.vision);
    EXPECT_EQ(s.aimIK, rig.aim);
    EXPECT_EQ(s.firePoint, rig.muzzle);
    EXPECT_EQ(s.coverList, registry);
    EXPECT_EQ(rig.vision->npc, rig.soldier);
    rig.parts.push_back(stowed);
    for (const PlayerHitTarget* part : rig.parts) {
        EXPECT_EQ(part->npc, rig.soldier) << part->GetObject().Name();
        EXPECT_EQ(part->lootBox, rig.loot) << part->GetObject().Name();
    }
}

TEST(SoldierCombat, TheSoldierTakesTheNearestHiddenFreeCoverAimsAndFires) {
    Skirmish s;
    const double noticed = s.Notice();
    ASSERT_GT(noticed, 0.0);
    EXPECT_GT(noticed, 1.5);
    EXPECT_LT(noticed, 1.9);
    s.scene.world.Step(kFrame);
    EXPECT_EQ(s.soldier.soldier->currentCover, s.crate);
    EXPECT_TRUE(s.crate->occupied);
    EXPECT_FALSE(s.open->occupied);
    EXPECT_FALSE(s.far->occupied);
    auto* legs = s.soldier.root->GetComponent<engine::NavMeshAgent>();
    EXPECT_FLOAT_EQ(legs->speed, 2.0f);
    EXPECT_FLOAT_EQ(legs->stoppingDistance, 0.2f);

    // About 7.2 units at 2 units a second.
    const double arrived = s.ReachCover();
    ASSERT_GT(arrived, 0.0);
    EXPECT_GT(arrived - noticed, 3.6);
    EXPECT_LT(arrived - noticed, 5.0);
    EXPECT_LE(engine::Distance(s.soldier.root->Position(), s.crate->GetObject().Position()), 0.25f);

    // It fires on the way whenever it has the player in sight, and from the cover.
    EXPECT_LT(s.player.stats->health, 100);
    const int before = s.player.stats->health;
    s.scene.RunUntil([&] { return s.player.stats->health < before; }, 2.0f);
    EXPECT_LT(s.player.stats->health, before) << "the soldier fires from its cover";
    EXPECT_EQ(s.soldier.aim->target, s.player.camera);
    EXPECT_LT(
        MissDistance(s.soldier.rifle->Position(), s.soldier.rifle->Forward(), s.player.camera->Position()),
        0.02f);
    EXPECT_TRUE(s.soldier.soldier->IsInCover());
}

TEST(SoldierCombat, OutOfSightInCoverTheSoldierStepsOutToLookAndTakesCoverAgainOnceItSeesThePlayer) {
    Skirmish s;
    ASSERT_GT(s.Notice(), 0.0);
    ASSERT_GT(s.ReachCover(), 0.0);
    s.scene.Run(0.5f);
    // A wall rises between the crate and the player.
    s.scene.Box("Wall", {-3.0f, 2.0f, 9.0f}, {4.0f, 4.0f, 0.4f});
    s.scene.Run(0.3f);
    ASSERT_EQ(s.soldier.vision->SelectBestTarget(true), nullptr);
    const double hidden = s.scene.world.GetTime().time;
    const double stepped = s.scene.RunUntil([&] { return s.soldier.soldier->currentCover == nullptr; }, 6.0f);
    ASSERT_GT(stepped, 0.0);
    EXPECT_NEAR(stepped - hidden, s.soldier.soldier->coverCheckDelay, 0.3);
    EXPECT_FALSE(s.crate->occupied);
    EXPECT_EQ(s.soldier.soldier->currentTarget, s.player.cameraCollider);

    // It walks off towards where it last saw the player, sees it past the wall and takes cover again.
    const engine::Vec3 from = s.soldier.root->Position();
    const double again = s.scene.RunUntil([&] { return s.soldier.soldier->currentCover != nullptr; }, 6.0f);
    ASSERT_GT(again, 0.0);
    EXPECT_GT(engine::Distance(s.soldier.root->Position(), from), 0.5f);
    EXPECT_NEAR(s.soldier.root->Position().y, 0.0f, 1e-3f);
    EXPECT_NE(s.soldier.vision->SelectBestTarget(true), nullptr);
    EXPECT_TRUE(s.soldier.soldier->currentCover->occupied);
}

TEST(SoldierCombat, ATargetOutOfSightTooLongIsGivenUp) {
    NpcScene scene;
    auto player = scene.Player({0.0f, 0.0f, 15.0f});
    auto rig = scene.Soldier({0.0f, 0.0f, 0.0f});
    rig.vision->playerDetected = true;
    rig.soldier->damage = 1.0f;
    // It holds its ground (the stand-in agent would walk straight through the wall).
    auto* legs = rig.root->GetComponent<engine::NavMeshAgent>();
    legs->SetEnabled(false);
    scene.Run(0.3f);
    ASSERT_EQ(rig.soldier->currentTarget, player.cameraCollider);
    scene.Box("Wall", {0.0f, 2.0f, 7.0f}, {6.0f, 4.0f, 0.4f});
    scene.Run(0.2f);
    const double lost = scene.world.GetTime().time;
    const double idle = scene.RunUntil(
        [&] { return rig.soldier->CurrentState() == shooter::SoldierNPC::State::Idle; }, 14.0f);
    ASSERT_GT(idle, 0.0);
    EXPECT_NEAR(idle - lost, rig.soldier->loseTargetTime, 0.4);
    EXPECT_EQ(rig.soldier->currentTarget, nullptr);
    EXPECT_GT(player.stats->health, 0);
}

TEST(SoldierCombat, AHitSendsTheSoldierOutOfItsCoverAndMakesItNoticeThePlayer) {
    Skirmish s;
    s.scene.Run(0.5f);
    ASSERT_EQ(s.soldier.soldier->currentTarget, nullptr);
    s.soldier.soldier->Hit(10.0f, s.player.body);
    EXPECT_TRUE(s.soldier.vision->playerDetected);
    EXPECT_TRUE(Lists(s.soldier.vision->potentialTargets, s.player.cameraCollider));
    EXPECT_EQ(s.soldier.soldier->currentTarget, s.player.bodyCollider);
    s.scene.world.Step(kFrame);
    BraskFPS::Cover* taken = s.soldier.soldier->currentCover.Get();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->occupied);
    s.soldier.soldier->Hit(10.0f, s.player.body);
    EXPECT_FALSE(taken->occupied);
    EXPECT_EQ(s.soldier.soldier->currentCover, nullptr);
    EXPECT_FLOAT_EQ(s.soldier.soldier->health, 80.0f);
}

TEST(SoldierCombat, TheDeadSoldierIsSearchableThroughItsBodyParts) {
    Skirmish s;
    ASSERT_GT(s.Notice(), 0.0);
    ASSERT_GT(s.ReachCover(), 0.0);
    // Shot in the head: the hit reaches the soldier through its body part.
    engine::Collider* head = s.soldier.parts[0]->GetObject().GetComponent<engine::Collider>();
    ASSERT_TRUE(shooter::DealDamage(*head, 1000.0f, s.player.body));
    shooter::SoldierNPC& dead = *s.soldier.soldier;
    ASSERT_TRUE(dead.IsDead());
    EXPECT_FALSE(s.crate->occupied);
    EXPECT_EQ(s.soldier.root->Layer(), engine::Layers::kDead);
    EXPECT_FALSE(s.soldier.standing->IsEnabled());
    EXPECT_FALSE(s.soldier.aim->IsEnabled());
    EXPECT_TRUE(BraskFPS::CoverList::sceneActiveNPC.empty());
    for (const PlayerHitTarget* part : s.soldier.parts) {
        EXPECT_EQ(part->GetObject().Tag(), "Flesh");
        EXPECT_EQ(part->GetObject().Layer(), engine::Layers::kDefault);
        EXPECT_EQ(part->npc, s.soldier.soldier);
        EXPECT_EQ(part->lootBox, s.soldier.loot);
    }

    // Looking at the body with the default ray, as the player's search does, meets a body part
    // that leads to the soldier's loot.
    const int health = s.player.stats->health;
    s.scene.Run(2.0f);
    EXPECT_EQ(s.player.stats->health, health) << "the dead do not fire";
    const engine::Vec3 chest = s.soldier.parts[1]->GetObject().Position();
    const engine::Vec3 eye = chest + engine::Vec3{0.0f, 1.0f, -2.0f};
    const auto hit = engine::Physics::Raycast(s.scene.world, {eye, engine::Normalized(chest - eye)}, 3.0f);
    ASSERT_TRUE(hit.has_value());
    const engine::Object& struck = hit->collider->GetObject();
    EXPECT_EQ(struck.Tag(), "Flesh");
    ASSERT_NE(struck.GetComponent<PlayerHitTarget>(), nullptr);
    EXPECT_EQ(struck.GetComponent<PlayerHitTarget>()->lootBox, s.soldier.loot);
}

TEST(SoldierCombat, AHitOnALinkedBodyPartReachesTheSoldierItNames) {
    NpcScene scene;
    scene.Player({0.0f, 0.0f, -60.0f});
    auto rig = scene.Soldier({0.0f, 0.0f, 0.0f});
    auto other = scene.Soldier({10.0f, 0.0f, 0.0f});
    scene.world.Step(kFrame);
    // A part carried off under another soldier still names its own.
    engine::Object& head = rig.parts[0]->GetObject();
    head.SetParent(other.root);
    ASSERT_TRUE(shooter::DealDamage(*head.GetComponent<engine::Collider>(), 30.0f, nullptr));
    EXPECT_FLOAT_EQ(rig.soldier->health, 70.0f);
    EXPECT_FLOAT_EQ(other.soldier->health, 100.0f);
}

TEST(SoldierCombat, AToldSoldierTurnsOnThePlayerAtFirstSight) {
    Skirmish s;
    s.soldier.root->SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    s.scene.Run(0.3f);
    s.registry->NotifyNPCAboutShot(s.player.body->Position(), 25.0f);
    EXPECT_TRUE(s.soldier.vision->playerDetected);
    EXPECT_EQ(s.soldier.soldier->currentTarget, nullptr) << "not yet in sight";
    s.soldier.root->SetRotation(engine::kIdentity);
    const double start = s.scene.world.GetTime().time;
    const double noticed = s.Notice();
    ASSERT_GT(noticed, 0.0);
    EXPECT_LE(noticed - start, 0.12 + kFrame);
}

TEST(SoldierCombat, WithoutVisionTheSoldierSeesForItselfAndFightsInTheOpen) {
    NpcScene scene;
    auto player = scene.Player({0.0f, 0.0f, 12.0f});
    auto rig = scene.Soldier({0.0f, 0.0f, 0.0f}, 0.0f, 1, false);
    scene.CoverPoint("Unused Cover", {-4.0f, 0.0f, 6.0f});
    scene.Box("Crate", {-4.0f, 0.5f, 7.2f}, {1.6f, 1.0f, 0.4f});
    scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
    scene.world.Step(kFrame);
    EXPECT_EQ(rig.soldier->currentTarget, player.bodyCollider);
    scene.Run(1.0f);
    EXPECT_LT(player.stats->health, 100);
    EXPECT_EQ(rig.soldier->currentCover, nullptr);
}

TEST(SoldierCombat, TheZombieKeepsItsVisionWhichRaisesTheDetectionMeter) {
    NpcScene scene;
    scene.Player({0.0f, 0.0f, 20.0f});
    engine::Object& body = scene.world.CreateObject("Zombie");
    auto* zombie = body.AddComponent<shooter::ZombieNPC>();
    engine::Object& eyes = scene.world.CreateObject("Eyes", &body);
    eyes.SetLocalPosition({0.0f, npctest::kEyeHeight, 0.0f});
    auto* vision = eyes.AddComponent<BraskFPS::NPCVision>();
    vision->layerMaskForVision = npctest::kSightMask;
    scene.Run(1.0f);
    EXPECT_EQ(zombie->vision, vision);
    EXPECT_EQ(vision->npc, nullptr);
    EXPECT_GT(BraskFPS::VisionUI::visionAmount, 1.0f);
}

}  // namespace
