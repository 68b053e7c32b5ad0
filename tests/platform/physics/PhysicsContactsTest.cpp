// Trigger enter, stay and exit and collision hooks across fixed steps, and rigid-body motion.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::ForceMode;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;

// Writes "<own object> enter|stay|exit|hit <other object>" to a shared log, and with
// `logDisable` "<own object> disable" too.
class ContactLog : public engine::Component {
  public:
    std::vector<std::string>* log = nullptr;
    bool logDisable = false;
    std::vector<Collision> collisions;

    void OnDisable() override {
        if (logDisable && log != nullptr) {
            log->push_back(GetObject().Name() + " disable");
        }
    }
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollision(Collision& collision) override {
        Write("hit", *collision.collider);
        collisions.push_back(collision);
    }

  private:
    void Write(const char* what, Collider& other) {
        if (log != nullptr) {
            log->push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
        }
    }
};

// A unit box, solid or a trigger, whose contacts go to `log`.
engine::Object& Thing(engine::World& world, std::vector<std::string>& log, const std::string& name,
                      Vec3 position, bool trigger) {
    engine::Object& o = world.CreateObject(name);
    o.SetPosition(position);
    o.AddComponent<BoxCollider>()->isTrigger = trigger;
    o.AddComponent<ContactLog>()->log = &log;
    return o;
}

constexpr float kStep = 0.02f;

class PhysicsContactsTest : public ::testing::Test {
  protected:
    engine::Object& Thing(const std::string& name, Vec3 position, bool trigger) {
        return ::Thing(world, log, name, position, trigger);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // Declared first so that it outlives the world.
    std::vector<std::string> log;
    engine::World world;
};

TEST_F(PhysicsContactsTest, EnterStayExitAcrossFixedStepsWithReentry) {
    Thing("zone", {0.0f, 0.0f, 0.0f}, true);
    engine::Object& player = Thing("player", {5.0f, 0.0f, 0.0f}, false);
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());

    player.SetPosition({0.5f, 0.0f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter player", "player enter zone"}));
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone stay player", "player stay zone", "zone stay player",
                                                "player stay zone"}));
    world.Step(kStep * 0.5f);
    EXPECT_TRUE(Take().empty()) << "hooks run only after a fixed step";

    player.SetPosition({5.0f, 0.0f, 0.0f});
    world.Step(kStep * 0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit player", "player exit zone"}));
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());

    player.SetPosition({0.0f, 0.2f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter player", "player enter zone"}));
}

TEST_F(PhysicsContactsTest, DisablingOrDeactivatingReportsTheExitAfterTheNextStep) {
    Thing("zone", {0.0f, 0.0f, 0.0f}, true);
    engine::Object& a = Thing("a", {0.2f, 0.0f, 0.0f}, false);
    world.Step(kStep);
    Take();

    a.SetActive(false);
    EXPECT_TRUE(Take().empty()) << "nothing from inside the call";
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit a"})) << "a's own components no longer run";

    a.SetActive(true);
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter a", "a enter zone"}));
    auto* box = a.GetComponent<BoxCollider>();
    box->SetEnabled(false);
    EXPECT_TRUE(Take().empty());
    world.Step(kStep * 0.5f);
    EXPECT_TRUE(Take().empty()) << "the exit waits for a fixed step";
    world.Step(kStep * 0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit a", "a exit zone"}))
        << "the collider's neighbours on a still run";

    // Off and on again between two steps: the contact ended, and begins again.
    box->SetEnabled(true);
    world.Step(kStep);
    Take();
    box->SetEnabled(false);
    box->SetEnabled(true);
    world.Step(kStep);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"zone exit a", "a exit zone", "zone enter a", "a enter zone"}));

    // Disabled, then destroyed before any step: the exit goes out before the teardown.
    a.GetComponent<ContactLog>()->logDisable = true;
    box->SetEnabled(false);
    world.Destroy(a);
    world.Step(kStep * 0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit a", "a exit zone", "a disable"}));
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsContactsTest, DestroyedColliderLeavesWhileBothSidesAreWhole) {
    Thing("zone", {0.0f, 0.0f, 0.0f}, true);
    engine::Object& early = Thing("early", {0.2f, 0.0f, 0.0f}, false);
    engine::Object& late = Thing("late", {-0.2f, 0.0f, 0.0f}, false);
    early.GetComponent<ContactLog>()->logDisable = true;
    late.GetComponent<ContactLog>()->logDisable = true;
    world.Step(kStep);
    Take();

    // Destroyed before the frame's fixed step: that step reports it.
    world.Destroy(early);
    EXPECT_TRUE(Take().empty());
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone stay late", "late stay zone", "zone exit early",
                                                "early exit zone", "early disable"}));

    // Destroyed in a frame with no fixed step left: the exit goes out just before the teardown.
    world.Destroy(late);
    world.Step(kStep * 0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit late", "late exit zone", "late disable"}));
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsContactsTest, MovedParentsCarryChildrenIntoTriggersAmongStaticColliders) {
    Thing("zone", {0.0f, 0.0f, 0.0f}, true);
    for (int i = 0; i < 50; ++i) {
        Thing("wall", {20.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f}, false);
    }
    engine::Object& rig = world.CreateObject("rig");
    rig.SetPosition({5.0f, 0.0f, 0.0f});
    Thing("hand", {5.0f, 0.0f, 0.0f}, false).SetParent(&rig);
    world.Run(3, kStep);
    EXPECT_TRUE(Take().empty());

    rig.SetPosition({0.5f, 0.0f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter hand", "hand enter zone"}));
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone stay hand", "hand stay zone"}))
        << "a resting contact between static colliders keeps being reported";
    rig.SetPosition({5.0f, 0.0f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit hand", "hand exit zone"}));
}

TEST_F(PhysicsContactsTest, ColliderTurnedIntoATriggerReportsWhatItAlreadyTouches) {
    engine::Object& pad = Thing("pad", {0.0f, 0.0f, 0.0f}, false);
    Thing("crate", {0.5f, 0.0f, 0.0f}, false);
    world.Step(kStep);
    EXPECT_TRUE(Take().empty()) << "two solid static colliders report nothing";

    auto* box = pad.GetComponent<BoxCollider>();
    box->isTrigger = true;
    box->ApplySettings();
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"pad enter crate", "crate enter pad"}));
}

TEST_F(PhysicsContactsTest, HookThatDestroysTheOtherSideAtOnceStopsDelivery) {
    struct Killer : engine::Component {
        void OnTriggerEnter(Collider& other) override { GetWorld().DestroyImmediate(other.GetObject()); }
    };
    engine::Object& zone = Thing("zone", {0.0f, 0.0f, 0.0f}, true);
    zone.AddComponent<Killer>();
    Thing("victim", {0.0f, 0.0f, 0.0f}, false);
    world.Step(kStep);
    // The zone's log ran before the killer; the victim was gone before hearing its enter. Gone at
    // once, it cannot be named in an exit after the next step, so the contact ends unreported.
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter victim"}));
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsContactsTest, SceneLoadEndsContactsWithWhatGoesBeforeTheTeardown) {
    world.AddScene("Lake", [this](engine::World&) { Thing("water", {0.0f, 0.0f, 0.0f}, true); });
    world.AddScene("Quarry", [this](engine::World&) { Thing("pool", {0.0f, 0.0f, 0.0f}, true); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    engine::Object& player = Thing("player", {0.2f, 0.0f, 0.0f}, false);
    player.SetPersistent(true);
    // A persistent trigger with a persistent companion inside it, away from the water.
    Thing("aura", {0.0f, 0.0f, 10.0f}, true).SetPersistent(true);
    Thing("buddy", {0.2f, 0.0f, 10.0f}, false).SetPersistent(true);
    world.Step(kStep);
    Take();

    // The water hears the player leave, and the player the water, before the water is torn down.
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(kStep);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"water stay player", "player stay water", "aura stay buddy",
                                        "buddy stay aura", "water exit player", "player exit water"}));

    // The player carries nothing of the lake into the quarry: the pool in the same place is a fresh
    // enter; the persistent pair just goes on.
    world.Step(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"player enter pool", "pool enter player", "aura stay buddy",
                                                "buddy stay aura"}));
}

TEST(PhysicsContactsTeardown, TearingTheWorldDownSendsNothing) {
    std::vector<std::string> log;
    {
        engine::World world;
        Thing(world, log, "zone", {0.0f, 0.0f, 0.0f}, true);
        engine::Object& inside = Thing(world, log, "inside", {0.2f, 0.0f, 0.0f}, false);
        Thing(world, log, "leaving", {-0.2f, 0.0f, 0.0f}, false);
        world.Step(kStep);
        inside.SetActive(false);  // an exit still waiting for a step
        log.clear();
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsContactsTest, PushedBodyCollidesWithWallOnceAndBothSidesHearIt) {
    engine::Object& wall = Thing("wall", {3.0f, 0.0f, 0.0f}, false);
    engine::Object& ball = world.CreateObject("ball");
    ball.AddComponent<SphereCollider>()->radius = 0.5f;
    auto* body = ball.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = 2.0f;
    ball.AddComponent<ContactLog>()->log = &log;

    world.Step(kStep);
    EXPECT_EQ(ball.Position(), Vec3(0.0f)) << "no force, no gravity: it rests";

    // A plain force acts over one fixed step: 100 N on 2 kg for 0.02 s gives 1 m/s.
    body->AddForce({100.0f, 0.0f, 0.0f});
    world.Step(kStep);
    EXPECT_NEAR(body->velocity.x, 1.0f, 1e-4f);
    world.Step(kStep);
    EXPECT_NEAR(body->velocity.x, 1.0f, 1e-4f) << "the force is spent";
    EXPECT_GT(ball.Position().x, 0.0f);

    // Wall's face at 2.5, ball radius 0.5: contact after about two seconds.
    for (int i = 0; i < 150 && log.empty(); ++i) {
        world.Step(kStep);
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"wall hit ball", "ball hit wall"}));
    EXPECT_NEAR(ball.Position().x, 2.0f, 0.05f);
    world.Run(20, kStep);
    EXPECT_TRUE(Take().empty()) << "a lasting contact is reported once";
    EXPECT_LE(ball.Position().x, 2.02f) << "the wall holds the ball back";

    const auto& ballSide = ball.GetComponent<ContactLog>()->collisions;
    const auto& wallSide = wall.GetComponent<ContactLog>()->collisions;
    ASSERT_EQ(ballSide.size(), 1u);
    ASSERT_EQ(wallSide.size(), 1u);
    EXPECT_EQ(ballSide[0].collider->GetObject().Name(), "wall");
    EXPECT_EQ(ballSide[0].thisCollider->GetObject().Name(), "ball");
    EXPECT_EQ(wallSide[0].rigidbody.Get(), body);
    EXPECT_EQ(ballSide[0].rigidbody, nullptr);
    ASSERT_FALSE(ballSide[0].contacts.empty());
    EXPECT_NEAR(ballSide[0].contacts[0].normal.x, -1.0f, 1e-3f) << "from the wall towards the ball";
    EXPECT_NEAR(wallSide[0].contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(ballSide[0].contacts[0].point.x, 2.5f, 0.05f);
    EXPECT_NEAR(ballSide[0].relativeVelocity.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wallSide[0].relativeVelocity.x, 1.0f, 1e-3f);
}

TEST_F(PhysicsContactsTest, GravityImpulseAndKinematicBodies) {
    engine::Object& falling = world.CreateObject("falling");
    falling.SetPosition({0.0f, 10.0f, 0.0f});
    falling.AddComponent<BoxCollider>();
    auto* body = falling.AddComponent<Rigidbody>();  // added after the collider
    world.Run(50, 0.02f);
    EXPECT_NEAR(body->velocity.y, -9.81f, 0.01f);
    EXPECT_LT(falling.Position().y, 6.0f);

    body->useGravity = false;
    body->velocity = Vec3(0.0f);
    body->AddForce({0.0f, 3.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity.y, 3.0f, 1e-5f) << "an impulse changes velocity at once";
    world.Step(0.02f);
    EXPECT_NEAR(body->velocity.y, 3.0f, 1e-4f);

    // A kinematic body follows its transform and ignores forces and gravity.
    body->isKinematic = true;
    body->velocity = Vec3(0.0f);
    body->AddForce({0.0f, 100.0f, 0.0f});
    falling.SetPosition({1.0f, 2.0f, 3.0f});
    world.Run(5, 0.02f);
    EXPECT_EQ(falling.Position(), Vec3(1.0f, 2.0f, 3.0f));

    // Removing the body leaves a collider that stays where it is put.
    world.DestroyImmediate(*body);
    world.Run(5, 0.02f);
    EXPECT_EQ(falling.Position(), Vec3(1.0f, 2.0f, 3.0f));
    auto hit = engine::Physics::Raycast(world, engine::Ray{{1.0f, 10.0f, 3.0f}, {0.0f, -1.0f, 0.0f}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsContactsTest, DroppedBodyRestsOnFloor) {
    engine::Object& floor = Thing("floor", {0.0f, -0.5f, 0.0f}, false);
    floor.SetLocalScale({20.0f, 1.0f, 20.0f});
    engine::Object& crate = Thing("crate", {0.0f, 3.0f, 0.0f}, false);
    crate.AddComponent<Rigidbody>();
    world.Run(150, 0.02f);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.03f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "crate hit floor"), 1);
}

}  // namespace
