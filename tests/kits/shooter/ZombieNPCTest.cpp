// The zombie: it stands until worried, then chases the player and hits at its interval; a hit
// worries it, and it dies at 0 health.

#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Layers.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

namespace {

using shooter::ZombieNPC;

class ZombieNPCTest : public ::testing::Test {
  protected:
    ZombieNPCTest() {
        scene.Floor();
        zombie = scene.world.CreateObject("Zombie").AddComponent<ZombieNPC>();
        zombie->GetObject().AddComponent<engine::CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
        zombie->GetObject().AddComponent<engine::NavMeshAgent>();
    }

    kittest::KitScene scene;
    ZombieNPC* zombie = nullptr;
};

TEST_F(ZombieNPCTest, StandsUntilThePlayerComesNearThenChasesAndHitsAtItsInterval) {
    kittest::PlayerRig player = scene.Player({0.0f, 0.0f, 15.0f});
    scene.Run(1.0f);
    EXPECT_FALSE(zombie->isWorried);
    EXPECT_EQ(zombie->GetObject().Position(), engine::Vec3(0.0f));

    player.body->SetPosition({0.0f, 1.0f, 9.0f});
    scene.Run(0.1f);
    EXPECT_TRUE(zombie->isWorried);
    // 9 units at 3 per second, stopping within reach: the first hit about 2.5 s in, the next 1.2 s later.
    scene.Run(2.9f);
    EXPECT_EQ(player.stats->health, 85);
    scene.Run(1.2f);
    EXPECT_EQ(player.stats->health, 70);
    EXPECT_NEAR(zombie->GetObject().Position().y, 0.0f, 1e-4f);
}

TEST_F(ZombieNPCTest, AHitWorriesItAndADeadZombieLiesStill) {
    scene.world.Step(kittest::kFrame);
    zombie->Hit(30.0f, nullptr);
    EXPECT_TRUE(zombie->isWorried);
    EXPECT_FLOAT_EQ(zombie->health, 70.0f);
    zombie->Hit(70.0f, nullptr);
    ASSERT_TRUE(zombie->IsDead());
    engine::Object& body = zombie->GetObject();
    EXPECT_EQ(engine::Layers::LayerToName(body.Layer()), "Dead");
    EXPECT_FALSE(body.GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_FALSE(body.GetComponent<engine::NavMeshAgent>()->IsEnabled());

    kittest::PlayerRig player = scene.Player({0.0f, 0.0f, 1.0f});
    scene.Run(2.0f);
    EXPECT_EQ(player.stats->health, 100);
}

}  // namespace
