// Ray casts and sphere overlaps against colliders that follow their objects.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Layers;
using engine::Physics;
using engine::Ray;
using engine::SphereCollider;
using engine::Vec3;

// Each test builds a small scene in a world of its own, sends rays or spheres through it and
// compares the answers with distances worked out by hand from box faces. Box places a collider and
// hands it back so that a test can change its fields, and Names turns an overlap result into names
// that compare in order. Many queries run with no step in between, so a move, a disable or a
// destroy has to reach the physics side by the time of the next query. Other tests step the world
// first, to cover colliders that have already been through a step. The layer test at the end needs
// no world.
class PhysicsQueriesTest : public ::testing::Test {
  protected:
    // The size is written after the component is added, so it counts only because fields are read
    // at the first step or query. Callers may likewise set isTrigger or center on the returned box
    // before then; later changes need ApplySettings or a move of the object.
    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), int layer = 0) {
        engine::Object& o = world.CreateObject(name);
        o.SetPosition(position);
        o.SetLayer(layer);
        BoxCollider* box = o.AddComponent<BoxCollider>();
        box->size = size;
        return *box;
    }
    // Keeps the order of the input, so comparing the result with a list checks the order of the
    // query as well as its contents.
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) {
            names.push_back(c->GetObject().Name());
        }
        return names;
    }
    engine::World world;
};

TEST_F(PhysicsQueriesTest, RayReturnsNearestHitWithPointNormalAndDistance) {
    // The farther box is made first, so that creation order cannot pass for order by distance.
    Box("far", {0.0f, 0.0f, 10.0f});
    Box("near", {0.0f, 0.0f, 5.0f});
    // The direction has length 2 on purpose. The distance must still come out in world units: the
    // near face is at 5 - 0.5 = 4.5, where a count of direction lengths would give 2.25.
    auto hit = Physics::Raycast(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // All hits come sorted by distance, the nearer first although it was created second. The far
    // face is at 10 - 0.5 = 9.5.
    auto all = Physics::RaycastAll(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->GetObject().Name(), "near");
    EXPECT_EQ(all[1].collider->GetObject().Name(), "far");
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, RayLengthAndMask) {
    // The name has to be set before the table below is built, because GetMask adds no bit for a
    // name it does not know.
    Layers::SetLayerName(9, "Crates");
    Box("crate", {0.0f, 0.0f, 3.5f}, Vec3(1.0f), 9);  // near face at 3.0
    // Stands in front of the crate with its face at 1.0, so a mask that lets it through answers
    // "ghost" and one that leaves it out lets the ray go on to the crate.
    Box("ghost", {0.0f, 0.0f, 1.5f}, Vec3(1.0f), Layers::kIgnoreRaycast);
    struct Case {
        float length;
        int mask;
        const char* expected;  // nullptr: no hit
    };
    // Lengths 2.9 and 3.1 lie either side of the crate's face at 3.0. The "Default" row misses
    // because neither box is on that layer, and a zero or negative length hits nothing even with
    // every layer allowed.
    const Case cases[] = {
        {2.9f, Layers::kDefaultRaycastLayers, nullptr},
        {3.1f, Layers::kDefaultRaycastLayers, "crate"},
        {Physics::kInfinity, Layers::kDefaultRaycastLayers, "crate"},
        {3.1f, Layers::GetMask("Default"), nullptr},
        {3.1f, Layers::GetMask("Crates"), "crate"},
        {3.1f, Layers::kAllLayers, "ghost"},
        {3.1f, Layers::GetMask("Ignore Raycast", "Crates"), "ghost"},
        {0.0f, Layers::kAllLayers, nullptr},
        {-1.0f, Layers::kAllLayers, nullptr},
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, c.length, c.mask);
        SCOPED_TRACE("length " + std::to_string(c.length) + " mask " + std::to_string(c.mask));
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit);
        } else {
            // Leaves the whole test on failure, since the next line reads through the hit; the
            // trace above names the row.
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider->GetObject().Name(), c.expected);
        }
    }
}

TEST_F(PhysicsQueriesTest, RayStartingInsideSkipsThatColliderOnly) {
    // Spans z -2 to 2, so the ray from the origin starts inside it and goes on to the wall's face
    // at 4.5.
    Box("room", {0.0f, 0.0f, 0.0f}, Vec3(4.0f));
    Box("wall", {0.0f, 0.0f, 5.0f});
    auto hit = Physics::Raycast(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "wall");
    // One hit and not two: the room's far side, where the ray leaves it, is not reported either.
    EXPECT_EQ(Physics::RaycastAll(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}).size(), 1u);

    // The same box is hit from outside.
    auto outside = Physics::Raycast(world, Ray{{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->collider->GetObject().Name(), "room");
    // From z -10 to the room's face at -2.
    EXPECT_NEAR(outside->distance, 8.0f, 1e-3f);

    // Inside a sphere and a capsule too.
    engine::Object& ball = world.CreateObject("ball");
    ball.SetPosition({0.0f, 0.0f, 20.0f});
    ball.AddComponent<SphereCollider>()->radius = 1.0f;
    // Heads back towards the wall from the ball's centre; a hit on the ball itself would hide the
    // wall.
    auto fromBall = Physics::Raycast(world, Ray{{0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, -1.0f}});
    ASSERT_TRUE(fromBall);
    EXPECT_EQ(fromBall->collider->GetObject().Name(), "wall");
    engine::Object& pill = world.CreateObject("pill");
    pill.SetPosition({0.0f, 0.0f, 30.0f});
    pill.AddComponent<CapsuleCollider>();
    // The length of 9 ends the ray at z 21. At height 0.8 the ball's surface is at 20 + 0.6 =
    // 20.6, so the ball is out of reach and only the capsule could be hit.
    auto fromPill = Physics::Raycast(world, Ray{{0.0f, 0.8f, 30.0f}, {0.0f, 0.0f, -1.0f}}, 9.0f);
    EXPECT_FALSE(fromPill) << "the ray starts inside the capsule's upper half";
}

TEST_F(PhysicsQueriesTest, TriggersAreHitByRays) {
    BoxCollider& zone = Box("zone", {0.0f, 0.0f, 4.0f});
    // Needs no ApplySettings, as no step or query has read the collider yet.
    zone.isTrigger = true;
    Box("wall", {0.0f, 0.0f, 8.0f});
    auto hit = Physics::Raycast(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(hit);
    // Compares addresses: had the trigger been passed over, the wall behind it would have
    // answered.
    EXPECT_EQ(hit->collider.Get(), &zone);
}

TEST_F(PhysicsQueriesTest, CollidersFollowTheirObjectsAndScale) {
    BoxCollider& box = Box("box", {0.0f, 0.0f, 5.0f});
    const Ray ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    ASSERT_TRUE(Physics::Raycast(world, ray));

    // No step follows, so the query itself has to pick up the move.
    box.GetObject().SetPosition({10.0f, 0.0f, 5.0f});
    EXPECT_FALSE(Physics::Raycast(world, ray)) << "moved out of the ray";

    // A parent's scale reaches the collider: 1 x 1 x 1 scaled by 4 along z spans z 8 .. 12.
    engine::Object& parent = world.CreateObject("parent");
    parent.SetLocalScale({1.0f, 1.0f, 4.0f});
    box.GetObject().SetParent(&parent, false);
    // The local offset is scaled with the rest: 2.5 * 4 puts the centre at z 10, and half of the
    // scaled depth is 2, which gives the near face at 8.
    box.GetObject().SetLocalPosition({0.0f, 0.0f, 2.5f});
    box.center = {0.0f, 0.0f, 0.0f};
    auto hit = Physics::Raycast(world, ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);

    // The centre is in local units, scaled too.
    box.center = {0.0f, 0.0f, 0.5f};
    // The parent is already at the origin, so setting the same position is enough to make the
    // child reread its centre. That is now (2.5 + 0.5) * 4 = 12, and the near face 12 - 2 = 10.
    parent.SetPosition({0.0f, 0.0f, 0.0f});  // any move resynchronises
    hit = Physics::Raycast(world, ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, OnlyMovedCollidersAndTheirChildrenFollowAmongMany) {
    // A field of props that stay put, with a handful moved among them between queries.
    std::vector<BoxCollider*> props;
    // Twenty columns along x and ten rows along z, 3 apart: x runs from 0 to 57 and z from 0 to
    // 27.
    for (int i = 0; i < 200; ++i) {
        props.push_back(
            &Box("prop", {static_cast<float>(i % 20) * 3.0f, 0.0f, static_cast<float>(i / 20) * 3.0f}));
    }
    BoxCollider& carried = Box("carried", {0.0f, 0.0f, 0.0f});
    engine::Object& crane = world.CreateObject("crane");
    crane.SetPosition({0.0f, 60.0f, 0.0f});
    carried.GetObject().SetParent(&crane, false);
    carried.GetObject().SetLocalPosition({0.0f, -2.0f, 0.0f});
    const Ray down{{0.0f, 150.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    auto hit = Physics::Raycast(world, down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &carried);
    // The carried box hangs at 60 - 2 = 58 with its top at 58.5, and 150 - 58.5 = 91.5. The first
    // prop lies under the same ray, hidden by it.
    EXPECT_NEAR(hit->distance, 91.5f, 0.02f);

    world.Step(0.02f);
    // Picks props 0, 40, 80, 120 and 160, all in the first column, at z 0, 6, 12, 18 and 24.
    for (int i = 0; i < 200; i += 40) {
        props[static_cast<std::size_t>(i)]->GetObject().Translate({0.0f, 100.0f, 0.0f});
    }
    crane.SetPosition({1.5f, 60.0f, 1.5f});  // between the props: the carried box goes with it
    world.Step(0.02f);
    EXPECT_EQ(Names(Physics::OverlapSphere(world, {0.0f, 100.0f, 0.0f}, 0.5f)),
              (std::vector<std::string>{"prop"}));
    hit = Physics::Raycast(world, down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), props[0]) << "the first prop was lifted into the ray's path";
    // The lifted prop's top is at 100.5, and 150 - 100.5 = 49.5.
    EXPECT_NEAR(hit->distance, 49.5f, 0.02f);
    hit = Physics::Raycast(world, Ray{{1.5f, 150.0f, 1.5f}, {0.0f, -1.0f, 0.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &carried);
    EXPECT_NEAR(hit->distance, 91.5f, 0.02f);
    // The sphere sits at the middle of the field. The farthest prop is about 31.5 away, so radius
    // 40 takes in each one still on the ground, while the carried box at height 58 and the lifted
    // props at 100 stay outside.
    EXPECT_EQ(Physics::OverlapSphere(world, {28.5f, 0.0f, 13.5f}, 40.0f).size(), 195u)
        << "five props lifted, the rest where they were";
}

TEST_F(PhysicsQueriesTest, ChangedSettingsTakeEffectOnApplyOrWhenTheObjectMoves) {
    BoxCollider& box = Box("box", {0.0f, 0.0f, 5.0f});
    const Ray beside{{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_FALSE(Physics::Raycast(world, beside));

    // The box now spans x -3 to 3 and reaches the ray at x 2; its near face is at 5 - 3 = 2.
    box.size = Vec3(6.0f);
    box.ApplySettings();
    auto hit = Physics::Raycast(world, beside);
    ASSERT_TRUE(hit) << "grown to reach the ray";
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);

    // The centre moves to z 9 while the size stays 6, so the face is at 9 - 3 = 6.
    box.center = {0.0f, 0.0f, 4.0f};
    box.GetObject().SetPosition(box.GetObject().Position());  // any placement change rereads them
    hit = Physics::Raycast(world, beside);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);

    // A trigger switched on stops being solid for bodies but is still hit, and stays put.
    box.isTrigger = true;
    box.ApplySettings();
    // Gives the switched collider a step in which it could have drifted; the distance below must
    // not change.
    world.Step(0.02f);
    hit = Physics::Raycast(world, beside);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
}

// Colliders of one size share their shape underneath: changing, scaling, disabling or destroying
// one must leave the others as they were, and a new one of that size must still work.
TEST_F(PhysicsQueriesTest, CollidersOfOneSizeStayIndependent) {
    BoxCollider& a = Box("a", {0.0f, 0.0f, 5.0f});
    BoxCollider& b = Box("b", {3.0f, 0.0f, 5.0f});
    BoxCollider& c = Box("c", {6.0f, 0.0f, 5.0f});
    // Returns -1 for a miss, which no real distance can be. The boxes sit far enough apart in x,
    // even when grown, for each ray to meet one box at most.
    auto distanceAt = [&](float x) {
        auto hit = Physics::Raycast(world, Ray{{x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
        return hit ? hit->distance : -1.0f;
    };
    world.Step(0.02f);
    EXPECT_NEAR(distanceAt(0.0f), 4.5f, 1e-3f);

    // One box grows through its size and another through its object's scale, while the first stays
    // at 4.5. Their faces come to 5 - 1.5 = 3.5 and 5 - 1 = 4.0.
    b.size = Vec3(3.0f);
    b.ApplySettings();
    c.GetObject().SetLocalScale(Vec3(2.0f));
    EXPECT_NEAR(distanceAt(0.0f), 4.5f, 1e-3f);
    EXPECT_NEAR(distanceAt(3.0f), 3.5f, 1e-3f);
    EXPECT_NEAR(distanceAt(6.0f), 4.0f, 1e-3f);

    // One user of the unit size goes away as another comes back to it, so the size must still work
    // for the one that returns.
    a.SetEnabled(false);
    c.GetObject().SetLocalScale(Vec3(1.0f));
    EXPECT_EQ(distanceAt(0.0f), -1.0f);
    EXPECT_NEAR(distanceAt(6.0f), 4.5f, 1e-3f);

    // The step finishes the removal before a new box of the same size is made and the disabled one
    // is switched on again; both must then be hit at 4.5.
    world.Destroy(c.GetObject());
    world.Step(0.02f);
    Box("d", {9.0f, 0.0f, 5.0f});
    a.SetEnabled(true);
    EXPECT_EQ(distanceAt(6.0f), -1.0f);
    EXPECT_NEAR(distanceAt(9.0f), 4.5f, 1e-3f);
    EXPECT_NEAR(distanceAt(0.0f), 4.5f, 1e-3f);
    EXPECT_NEAR(distanceAt(3.0f), 3.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, CollidersUnderARigidBodyFollowIt) {
    engine::Object& cart = world.CreateObject("cart");
    cart.AddComponent<SphereCollider>();
    auto* body = cart.AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->velocity = {1.0f, 0.0f, 0.0f};
    // The flag has a collider but no rigid body of its own; it moves only because its parent does.
    engine::Object& flag = world.CreateObject("flag", &cart);
    flag.SetLocalPosition({0.0f, 5.0f, 0.0f});
    flag.AddComponent<BoxCollider>();
    // Fifty steps of 0.02 s make one second, so at speed 1 the cart ends at x 1. The flag's top is
    // then at 5.5, which is 4.5 below the ray's start.
    world.Run(50, 0.02f);
    ASSERT_NEAR(cart.Position().x, 1.0f, 1e-3f);
    auto hit = Physics::Raycast(world, Ray{{1.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "flag");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(world, Ray{{-0.8f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, 6.0f))
        << "nothing left where the flag started";
}

TEST_F(PhysicsQueriesTest, InactiveAndDisabledCollidersTakeNoPart) {
    BoxCollider& box = Box("box", {0.0f, 0.0f, 5.0f});
    const Ray ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    box.GetObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(world, ray));
    EXPECT_TRUE(Physics::OverlapSphere(world, {0.0f, 0.0f, 5.0f}, 1.0f).empty());
    box.GetObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast(world, ray));
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(world, ray));
    // Enabled again first, so that the miss after Destroy comes from the destroy and not from the
    // disabling.
    box.SetEnabled(true);
    world.Destroy(box.GetObject());
    EXPECT_FALSE(Physics::Raycast(world, ray)) << "a destroyed object leaves queries at once";
    // A step of no length still finishes the removal, after which the collider is no longer
    // counted.
    world.Step(0.0f);
    EXPECT_EQ(world.Service<Physics>().ColliderCount(), 0u);
}

TEST_F(PhysicsQueriesTest, OverlapSphereListsInCreationOrderWithMask) {
    Box("a", {3.0f, 0.0f, 0.0f});
    Box("b", {-1.0f, 0.0f, 0.0f}, Vec3(1.0f), 9);
    Box("far", {10.0f, 0.0f, 0.0f});
    engine::Object& c = world.CreateObject("c");
    c.SetPosition({0.0f, 2.0f, 0.0f});
    // A trigger is listed by overlaps just as a solid collider is.
    c.AddComponent<SphereCollider>()->isTrigger = true;
    // Touching counts; 2.4 away from the box's face at x 2.5 does not reach it.
    EXPECT_EQ(Names(Physics::OverlapSphere(world, {0.0f, 0.0f, 0.0f}, 2.6f)),
              (std::vector<std::string>{"a", "b", "c"}));
    // The shorter radius loses only "a". With 2.6 that box comes first although "b" is nearer,
    // because the list goes by creation and not by distance.
    EXPECT_EQ(Names(Physics::OverlapSphere(world, {0.0f, 0.0f, 0.0f}, 2.4f)),
              (std::vector<std::string>{"b", "c"}));
    // Drops "b", which is on layer 9.
    EXPECT_EQ(Names(Physics::OverlapSphere(world, {0.0f, 0.0f, 0.0f}, 2.6f, Layers::MaskOf(0))),
              (std::vector<std::string>{"a", "c"}));
    // A sphere wholly inside a collider overlaps it.
    EXPECT_EQ(Names(Physics::OverlapSphere(world, {10.0f, 0.0f, 0.0f}, 0.1f)),
              (std::vector<std::string>{"far"}));
    // A negative radius finds nothing, though the same centre finds three colliders at 2.6.
    EXPECT_TRUE(Physics::OverlapSphere(world, {0.0f, 0.0f, 0.0f}, -1.0f).empty());
}

TEST_F(PhysicsQueriesTest, CopiesGetBodiesOfTheirOwnAndKeepCreationOrder) {
    engine::Object& model = world.CreateTemplate("crate");
    model.AddComponent<BoxCollider>()->size = Vec3(2.0f);
    Box("first", {0.0f, 0.0f, 0.0f});
    // The template is older than "first" but the copy is younger, so "crate" must come second in
    // the overlap below. The copy spans x -0.5 to 1.5 and so holds the sphere's centre.
    engine::Object& copy = world.Instantiate(model, {0.5f, 0.0f, 0.0f}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* copied = copy.GetComponent<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->size, Vec3(2.0f));
    EXPECT_TRUE(copied->IsRegistered());
    EXPECT_FALSE(model.GetComponent<BoxCollider>()->IsRegistered()) << "templates take no part";
    EXPECT_EQ(Names(Physics::OverlapSphere(world, {0.0f, 0.0f, 0.0f}, 0.5f)),
              (std::vector<std::string>{"first", "crate"}));
}

TEST_F(PhysicsQueriesTest, NoCollidersNoHits) {
    EXPECT_FALSE(Physics::Raycast(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}));
    EXPECT_TRUE(Physics::OverlapSphere(world, {0.0f, 0.0f, 0.0f}, 5.0f).empty());
    // Put straight ahead on z, so an empty world can no longer be the reason for the miss.
    Box("box", {0.0f, 0.0f, 5.0f});
    EXPECT_FALSE(Physics::Raycast(world, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}})) << "no direction";
}

TEST(LayersTest, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Dead"), Layers::kDead);
    EXPECT_EQ(Layers::NameToLayer("No such layer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed slots are not found by an empty name";
    EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
    // An index past the last layer, 31, gives an empty name and not an error.
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::GetMask("Default", "Dead"), 1 | (1 << Layers::kDead));
    // The unknown name adds no bit; shifting by its index of -1 would be undefined.
    EXPECT_EQ(Layers::GetMask("Default", "No such layer"), 1);
    EXPECT_EQ(Layers::kDefaultRaycastLayers & Layers::MaskOf(2), 0);
    // Layer 31 uses the sign bit of an int mask, so the check is for nonzero and not for greater
    // than zero.
    EXPECT_NE(Layers::kDefaultRaycastLayers & Layers::MaskOf(31), 0);
    // Has to exist before the failing call to catch its message. The list holds one line, so the
    // refused index is logged exactly once.
    engine::LogCapture capture;
    EXPECT_FALSE(Layers::SetLayerName(40, "x"));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"Layer index out of range: 40"}));
}

}  // namespace
