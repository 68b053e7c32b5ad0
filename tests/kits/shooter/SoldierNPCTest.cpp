// The soldier: the hit routine and death (the "Dead" layer, searchable body parts), its own choice
// of target (the player in view and sight, whoever hit it, a shot it heard) and the engagement:
// closing in with its agent, then firing at an interval.

#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Layers.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

namespace {

using shooter::SoldierNPC;

// Places soldiers on a floor and checks how they take hits, pick a target and fight it. Health,
// target and death are checked straight after Hit, while seeing, walking and firing need the world
// to run. The helper builds a soldier facing +z, so a target at positive z is in view and one at
// negative z is behind it. Some tests use the player as the target, and one uses soldiers of two
// sides.
class SoldierNPCTest : public ::testing::Test {
  protected:
    // A soldier with its feet at `feet`, facing +z: a standing capsule, an agent and two body parts.
    SoldierNPC* Soldier(engine::Vec3 feet, int side = 1) {
        engine::Object& o = scene.world.CreateObject("Soldier");
        o.SetPosition(feet);
        auto* body = o.AddComponent<engine::CapsuleCollider>();
        // The object's origin is at the feet, so the capsule's centre is lifted to stand the body
        // above the floor.
        body->center = {0.0f, 1.0f, 0.0f};
        o.AddComponent<engine::NavMeshAgent>();
        for (const char* name : {"Spine", "Head"}) {
            engine::Object& part = scene.world.CreateObject(name, &o);
            // The first letter picks the height: 1.7 for the head and 1.1 for the spine.
            part.SetLocalPosition({0.0f, name[0] == 'H' ? 1.7f : 1.1f, 0.0f});
            // The parts start off the default layer, so finding them on it after death shows that
            // the death moved them.
            part.SetLayer(engine::Layers::kIgnoreRaycast);
            part.AddComponent<engine::SphereCollider>()->radius = 0.2f;
        }
        auto* soldier = o.AddComponent<SoldierNPC>();
        soldier->fraction = side;
        return soldier;
    }

    kittest::KitScene scene;
    engine::Object& floor = scene.Floor();
};

TEST_F(SoldierNPCTest, DeathPutsTheBodyOnTheDeadLayerAndItsPartsOutAsFlesh) {
    SoldierNPC* soldier = Soldier({0.0f, 0.0f, 0.0f});
    int deaths = 0;
    soldier->onDeath.AddListener([&] { ++deaths; });
    scene.world.Step(kittest::kFrame);
    // A hit without an attacker is allowed: it costs health (100 − 60 = 40) and names nobody to
    // answer.
    soldier->Hit(60.0f, nullptr);
    EXPECT_FLOAT_EQ(soldier->health, 40.0f);
    EXPECT_FALSE(soldier->IsDead());
    soldier->Hit(50.0f, nullptr);
    ASSERT_TRUE(soldier->IsDead());

    engine::Object& body = soldier->GetObject();
    EXPECT_EQ(engine::Layers::LayerToName(body.Layer()), "Dead");
    EXPECT_FALSE(body.GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_FALSE(body.GetComponent<engine::NavMeshAgent>()->IsEnabled());
    for (const engine::Object* part : body.Children()) {
        EXPECT_EQ(part->Layer(), engine::Layers::kDefault) << part->Name();
        EXPECT_EQ(part->Tag(), "Flesh") << part->Name();
        // The capsule is switched off but the parts' own colliders stay on, which is what leaves
        // the body searchable.
        EXPECT_TRUE(part->GetComponent<engine::SphereCollider>()->IsEnabled()) << part->Name();
    }
    // A dead soldier takes no more damage: health stays at 40 − 50 = −10, which is not clamped to
    // 0, and the death signal is not raised twice.
    soldier->Hit(50.0f, nullptr);
    EXPECT_FLOAT_EQ(soldier->health, -10.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(SoldierNPCTest, FiresAtThePlayerInViewAtItsIntervalButNotThroughAWall) {
    kittest::PlayerRig player = scene.Player({0.0f, 0.0f, 10.0f});
    SoldierNPC* soldier = Soldier({0.0f, 0.0f, 0.0f});
    soldier->damage = 10.0f;
    soldier->fireInterval = 0.5f;
    // Ending at 1.2 s keeps clear of the shots at 1.0 and 1.5 s, so exactly three of 10 damage
    // land: 100 − 30 = 70.
    scene.Run(1.2f);
    EXPECT_EQ(soldier->CurrentState(), SoldierNPC::State::Engaging);
    // Shots at 0, 0.5 and 1.0 s.
    EXPECT_EQ(player.stats->health, 70);
    EXPECT_NEAR(soldier->lookPosition.z, 10.0f, 1e-3f);

    // Out of sight: the soldier closes in rather than shooting the wall.
    engine::Object& wall = scene.Box("Wall", {0.0f, 1.5f, 5.0f}, {4.0f, 3.0f, 0.5f});
    // A short run lets the soldier notice the wall before health is noted. The second measured
    // after it spans 1.5 and 2.0 s, when shots would have been due.
    scene.Run(0.2f);
    const int health = player.stats->health;
    scene.Run(1.0f);
    EXPECT_EQ(player.stats->health, health);
    EXPECT_TRUE(soldier->agent->HasPath());
    scene.world.DestroyImmediate(wall);
}

TEST_F(SoldierNPCTest, OnlyAPlayerInFrontIsSeenUntilAHitOrAShotTurnsTheSoldier) {
    const struct { const char* how; } turns[] = {{"hit"}, {"shot"}};
    for (const auto& t : turns) {
        // A new scene for each pass, so the second starts with an unhurt player and a soldier that
        // has noticed nobody.
        kittest::KitScene fresh;
        fresh.Floor();
        kittest::PlayerRig player = fresh.Player({0.0f, 0.0f, -8.0f});
        auto* soldier = fresh.world.CreateObject("Soldier").AddComponent<SoldierNPC>();
        soldier->GetObject().AddComponent<engine::CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
        // The player is only 8 away with nothing between them, so it is the soldier's facing that
        // keeps it idle.
        fresh.Run(1.0f);
        EXPECT_EQ(soldier->CurrentState(), SoldierNPC::State::Idle) << t.how;
        EXPECT_EQ(player.stats->health, 100) << t.how;

        if (std::string(t.how) == "hit") {
            // The attacker given is the player's camera and not its body, and the soldier still
            // has to end up engaging the player.
            soldier->Hit(10.0f, player.camera);
        } else {
            // The call carries no position or shooter: the soldier finds the player behind it by
            // itself.
            soldier->HearShot();
        }
        fresh.Run(1.0f);
        EXPECT_EQ(soldier->CurrentState(), SoldierNPC::State::Engaging) << t.how;
        EXPECT_LT(player.stats->health, 100) << t.how;
    }
}

TEST_F(SoldierNPCTest, AHitFromASoldierOfAnotherSideIsAnsweredAndAFarTargetIsApproached) {
    SoldierNPC* soldier = Soldier({0.0f, 0.0f, 0.0f}, 1);
    SoldierNPC* enemy = Soldier({0.0f, 0.0f, -40.0f}, 2);
    SoldierNPC* friendOf = Soldier({20.0f, 0.0f, 0.0f}, 1);
    scene.world.Step(kittest::kFrame);
    // The attacker is on the same side, 1, so the hit gives the soldier no target.
    soldier->Hit(5.0f, &friendOf->GetObject());
    EXPECT_EQ(soldier->currentTarget, nullptr);
    soldier->Hit(5.0f, &enemy->GetObject());
    // The target kept is the attacker's collider, not its object.
    EXPECT_EQ(soldier->currentTarget.Get(), enemy->GetObject().GetComponent<engine::CapsuleCollider>());

    // 40 away, beyond its firing distance of 20: it walks up, then stops and fires.
    const float before = enemy->health;
    // About 20 has to be covered before it may fire, so after one second it has moved towards −z
    // but the enemy is unhurt.
    scene.Run(1.0f);
    EXPECT_LT(soldier->GetObject().Position().z, -2.0f);
    EXPECT_FLOAT_EQ(enemy->health, before);
    scene.Run(8.0f);
    EXPECT_LT(enemy->health, before);
    // The extra 0.5 allows for stopping slightly outside the firing distance of 20.
    EXPECT_LE(engine::Distance(soldier->GetObject().Position(), enemy->GetObject().Position()), 20.5f);
    EXPECT_NEAR(soldier->GetObject().Position().y, 0.0f, 1e-4f);
}

}  // namespace
