// The spider: chasing the player, its distance label (text, scale and facing) and its contact
// damage on each new touch.

#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/train/TrainFixture.h"
#include "train/SpiderController.h"

#include <string>

namespace {

constexpr float kUnitScale = 0.004081974f;

// The player standing at the origin and the spider `distance` ahead on the same level, its label
// canvas four units above it. A spider that stands still has no trigger volume; one that hunts
// walks at 8 units a second and touches whatever comes within 1.5 units of it.
struct SpiderScene : traintest::TrainScene {
    explicit SpiderScene(float distance, bool hunts) {
        Floor();
        rig = Player();
        spider = &world.CreateObject("Spider");
        spider->SetPosition(rig.body->Position() + engine::Vec3{0.0f, 0.0f, distance});
        agent = spider->AddComponent<engine::NavMeshAgent>();
        agent->speed = 8.0f;
        agent->stoppingDistance = 0.5f;
        agent->isStopped = !hunts;
        if (hunts) {
            auto* reach = spider->AddComponent<engine::SphereCollider>();
            reach->isTrigger = true;
            reach->radius = 1.5f;
        }
        canvas = &world.CreateObject("Label Canvas", spider);
        canvas->SetLocalPosition({0.0f, 4.0f, 0.0f});
        canvas->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
        label = world.CreateObject("Distance", canvas).AddComponent<engine::Text>();
        controller = spider->AddComponent<SpiderController>();
        controller->CurrentDistance = label;
        controller->CCanvas = canvas;
    }
    float Apart() const { return engine::Distance(spider->Position(), rig.body->Position()); }
    // Runs until the player's health drops, for at most `seconds`.
    void RunUntilHurt(float seconds) {
        const int health = rig.stats->health;
        for (int i = static_cast<int>(seconds / traintest::kFrame); i > 0 && rig.stats->health == health;
             --i) {
            Step();
        }
    }

    kittest::PlayerRig rig;
    engine::Object* spider = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Object* canvas = nullptr;
    engine::Text* label = nullptr;
    SpiderController* controller = nullptr;
};

TEST(Spider, TheLabelShowsTheWholeMetresLeft) {
    const struct {
        float distance;
        const char* shown;
    } cases[] = {{57.9f, "57M"}, {10.0f, "10M"}, {0.4f, "0M"}};
    for (const auto& c : cases) {
        SpiderScene scene(c.distance, false);
        scene.Run(0.1f);
        EXPECT_EQ(scene.label->text, c.shown) << c.distance;
    }
}

TEST(Spider, TheLabelGrowsWithTheDistanceAfterItsFirstStepAndFacesThePlayer) {
    const struct {
        float distance;
        float scale;  // from the second physics step on
    } cases[] = {{100.0f, 100.0f * kUnitScale * 0.02f * 1.5f}, {10.0f, 10.0f * kUnitScale * 0.02f * 1.5f}};
    for (const auto& c : cases) {
        SpiderScene scene(c.distance, false);
        scene.Step();  // started; the player is found in the first frame tick
        scene.Step();
        EXPECT_FLOAT_EQ(scene.canvas->LocalScale().x, kUnitScale) << "the first step, whatever the distance";
        scene.Step();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(scene.canvas->LocalScale()[axis], c.scale, c.scale * 1e-3f) << c.distance;
        }
        const engine::Vec3 towards = scene.rig.body->Position() - scene.canvas->Position();
        EXPECT_LT(engine::Angle(scene.canvas->Forward(), towards), 0.5f) << c.distance;
    }
}

TEST(Spider, CloserThanAUnitTheLabelKeepsItsSize) {
    SpiderScene scene(10.0f, false);
    scene.Run(0.1f);
    const engine::Vec3 far = scene.canvas->LocalScale();
    scene.spider->SetPosition(scene.rig.body->Position() + engine::Vec3{0.0f, 0.0f, 0.4f});
    scene.Run(0.1f);
    EXPECT_EQ(scene.label->text, "0M");
    EXPECT_FLOAT_EQ(scene.canvas->LocalScale().x, far.x);
}

TEST(Spider, TheSpiderClosesInAndTakes30HealthOnEachNewTouch) {
    SpiderScene scene(30.0f, true);
    scene.Run(1.0f);
    const float left = scene.Apart();
    EXPECT_LT(left, 27.0f);
    // The label is written in the physics step, before the spider walks on in that frame.
    scene.Step();
    EXPECT_EQ(scene.label->text, std::to_string(static_cast<int>(left)) + "M");

    const int expected[] = {70, 40, 10};
    for (const int health : expected) {
        scene.RunUntilHurt(10.0f);
        EXPECT_EQ(scene.rig.stats->health, health);
        // Staying in touch hurts no more.
        scene.Run(2.0f);
        EXPECT_EQ(scene.rig.stats->health, health);
        EXPECT_LT(scene.Apart(), 1.5f);
        // The player gets away, and the spider comes after.
        scene.rig.body->SetPosition(scene.spider->Position() + engine::Vec3{0.0f, 0.0f, -20.0f});
        scene.Step();
    }
    EXPECT_FALSE(shooter::PlayerStats::isPlayerDead);
}

TEST(Spider, ATouchThatTakesTheLastHealthKillsThePlayer) {
    SpiderScene scene(5.0f, true);
    scene.rig.stats->health = 20;
    scene.RunUntilHurt(5.0f);
    scene.Step();
    EXPECT_EQ(scene.rig.stats->health, 0);
    EXPECT_TRUE(shooter::PlayerStats::isPlayerDead);
}

TEST(Spider, OnlyThePlayerIsHurt) {
    SpiderScene scene(12.0f, true);
    // A body with statistics of its own in the spider's path, tagged as something else.
    engine::Object& crate =
        scene.Box("Crate", scene.rig.body->Position() + engine::Vec3{0.0f, 0.0f, 6.0f}, {0.5f, 0.5f, 0.5f});
    crate.AddComponent<engine::Rigidbody>();
    auto* crateStats = crate.AddComponent<shooter::PlayerStats>();
    crateStats->useConsumeSystem = false;
    scene.RunUntilHurt(10.0f);
    EXPECT_EQ(scene.rig.stats->health, 70);
    EXPECT_EQ(crateStats->health, 100);
}

}  // namespace
