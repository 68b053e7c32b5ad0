// What a scene load leaves behind: a physics mirror that answers queries and reports contacts from
// the first step on, with the fields set after the load still counting; and colliders rebuilt
// between steps (a rigid body added or taken away) that are found where their objects are.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Physics;
using engine::Ray;
using engine::Rigidbody;
using engine::Vec3;

// Writes "<own object> enter <other>" and "<own object> hit <other>" to a shared list.
class Arrivals : public engine::Component {
  public:
    std::vector<std::string>* log = nullptr;

    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnCollision(engine::Collision& collision) override { Write("hit", *collision.collider); }

  private:
    void Write(const char* what, const Collider& other) {
        log->push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
    }
};

class PhysicsSceneLoadTest : public ::testing::Test {
  protected:
    static constexpr int kSide = 20;
    static constexpr float kSpacing = 4.0f;

    static BoxCollider& Box(engine::World& w, const std::string& name, Vec3 position,
                            Vec3 size = Vec3(1.0f)) {
        engine::Object& o = w.CreateObject(name);
        o.SetPosition(position);
        BoxCollider* box = o.AddComponent<BoxCollider>();
        box->size = size;
        return *box;
    }
    BoxCollider& Watched(engine::World& w, const std::string& name, Vec3 position, Vec3 size, bool trigger) {
        BoxCollider& box = Box(w, name, position, size);
        box.isTrigger = trigger;
        box.GetObject().AddComponent<Arrivals>()->log = &log;
        return box;
    }

    std::vector<std::string> log;
    engine::World world;
};

TEST_F(PhysicsSceneLoadTest, ALoadedSceneAnswersAndReportsFromItsFirstStep) {
    // Kept across the load: a gate over the first two props of the yard that the load builds.
    Watched(world, "gate", {2.0f, 0.0f, 0.0f}, {6.0f, 2.0f, 2.0f}, true).GetObject().SetPersistent(true);
    world.AddScene("yard", [this](engine::World& w) {
        for (int i = 0; i < kSide * kSide; ++i) {
            Box(w, "prop" + std::to_string(i),
                {static_cast<float>(i % kSide) * kSpacing, 0.0f, static_cast<float>(i / kSide) * kSpacing});
        }
        Watched(w, "zone", {40.0f, 0.0f, 40.0f}, {6.0f, 2.0f, 2.0f}, true);  // over prop210 alone
        Box(w, "floor", {200.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        Watched(w, "crate", {200.0f, 3.0f, 0.0f}, Vec3(1.0f), false).GetObject().AddComponent<Rigidbody>();
    });
    ASSERT_TRUE(world.LoadSceneNow(0));

    auto hit = Physics::Raycast(world, Ray{{8.0f, 10.0f, 8.0f}, {0.0f, -1.0f, 0.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "prop42");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere(world, {76.0f, 0.0f, 76.0f}, 1.0f).size(), 1u);

    world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"gate enter prop0", "gate enter prop1", "zone enter prop210"}));
    log.clear();
    world.Run(100, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"crate hit floor"}));
    EXPECT_NEAR(world.FindByName("crate")->Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsSceneLoadTest, FieldsSetAfterTheLoadCountAtTheFirstStepOrQuery) {
    world.AddScene("shed", [](engine::World& w) { Box(w, "box", {0.0f, 0.0f, 5.0f}); });
    const Ray beside{{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (bool stepFirst : {false, true}) {
        SCOPED_TRACE(stepFirst ? "first a step" : "first a query");
        ASSERT_TRUE(world.LoadSceneNow(0));
        auto* box = world.FindFirst<BoxCollider>();
        box->size = Vec3(6.0f);
        if (stepFirst) {
            world.Step(0.02f);
        }
        auto hit = Physics::Raycast(world, beside);
        ASSERT_TRUE(hit) << "grown after the load, before the first step or query";
        EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);

        box->size = Vec3(1.0f);
        EXPECT_TRUE(Physics::Raycast(world, beside)) << "later changes wait for ApplySettings";
        box->ApplySettings();
        EXPECT_FALSE(Physics::Raycast(world, beside));
    }
}

TEST_F(PhysicsSceneLoadTest, CollidersRebuiltBetweenStepsAreFoundWhereTheirObjectsAre) {
    BoxCollider& box = Box(world, "box", {0.0f, 0.0f, 5.0f});
    const Ray ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    ASSERT_TRUE(Physics::Raycast(world, ray));

    // A rigid body makes a new body at once; the move and the body's removal reach it before any
    // step or query has placed it among the others.
    auto* body = box.GetObject().AddComponent<Rigidbody>();
    body->isKinematic = true;
    box.GetObject().SetPosition({0.0f, 0.0f, 8.0f});
    auto hit = Physics::Raycast(world, ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);

    box.GetObject().SetPosition({0.0f, 0.0f, 12.0f});
    body->SetEnabled(false);
    body->SetEnabled(true);
    body->SetEnabled(false);
    world.Step(0.02f);
    hit = Physics::Raycast(world, ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 11.5f, 1e-3f);
    EXPECT_EQ(world.Service<Physics>().ColliderCount(), 1u);

    // Rebuilt once more and left so: the world goes down with the new body not yet placed.
    body->SetEnabled(true);
}

// A body asleep sits in the broadphase's tree for what stays put, one awake but still in the tree
// for what moves, and neither looks for new neighbours while it keeps still: the trigger must find
// both.
TEST_F(PhysicsSceneLoadTest, ATriggerMadeAroundRestingBodiesFindsThem) {
    Box(world, "floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    engine::Object& crate = Box(world, "crate", {0.0f, 1.0f, 0.0f}).GetObject();
    crate.AddComponent<Rigidbody>();
    world.Run(250, 0.02f);  // long enough for the crate to come to rest and fall asleep
    ASSERT_NEAR(crate.Position().y, 0.5f, 0.03f);
    Box(world, "drone", {1.2f, 1.0f, 1.2f}).GetObject().AddComponent<Rigidbody>()->useGravity = false;
    world.Run(5, 0.02f);

    Watched(world, "alarm", {0.0f, 0.5f, 0.0f}, Vec3(3.0f), true);
    world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"alarm enter floor", "alarm enter crate", "alarm enter drone"}));
}

}  // namespace
