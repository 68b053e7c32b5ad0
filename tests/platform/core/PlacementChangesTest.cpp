// The world's placement change list: what queues an object, and what a take hands over.

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Vec3;
using engine::World;

// Turns the taken pointers into names, so that a failed comparison prints something readable. It
// reads through each pointer, so the objects must still be alive.
std::vector<std::string> Names(const std::vector<Object*>& objects) {
    std::vector<std::string> names;
    for (const Object* o : objects) {
        names.push_back(o->Name());
    }
    return names;
}

TEST(PlacementChangesTest, NothingIsQueuedUntilTrackingStarts) {
    World world;
    Object& a = world.CreateObject("a");
    // This move comes before tracking starts and is not remembered: the take below finds an empty
    // list.
    a.SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(world.TracksPlacementChanges());
    EXPECT_TRUE(world.TakePlacementChanges().empty());

    world.TrackPlacementChanges();
    // A second move, now with tracking on, is what puts the object on the list.
    a.SetPosition({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(Names(world.TakePlacementChanges()), (std::vector<std::string>{"a"}));
}

TEST(PlacementChangesTest, EveryKindOfPlacementChangeQueuesItsObject) {
    World world;
    world.TrackPlacementChanges();
    Object& parent = world.CreateObject("parent");
    // The change is a plain function pointer, so the lambdas below may not capture; the object and
    // the parent reach them as arguments.
    struct Case {
        const char* what;
        void (*change)(Object& o, Object& parent);
    };
    // Each setter has its own case because a setter that skipped the queue would leave consumers
    // with a stale placement. The shared parent is never moved, so the parenting case that keeps
    // placement queues the object although its world position stays the same.
    const Case cases[] = {
        {"local position",
         [](Object& o, Object&) {
             o.SetLocalPosition({1.0f, 2.0f, 3.0f});
         }},
        {"local rotation",
         [](Object& o, Object&) {
             o.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
         }},
        {"local scale", [](Object& o, Object&) { o.SetLocalScale(Vec3(2.0f)); }},
        {"position",
         [](Object& o, Object&) {
             o.SetPosition({4.0f, 0.0f, 0.0f});
         }},
        {"rotation",
         [](Object& o, Object&) {
             o.SetRotation(engine::Euler({10.0f, 0.0f, 0.0f}));
         }},
        {"translate",
         [](Object& o, Object&) {
             o.Translate({0.0f, 1.0f, 0.0f});
         }},
        {"look at",
         [](Object& o, Object&) {
             o.LookAt({0.0f, 0.0f, 10.0f});
         }},
        {"parent, keeping placement", [](Object& o, Object& p) { o.SetParent(&p); }},
        {"parent, keeping local values", [](Object& o, Object& p) { o.SetParent(&p, false); }},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps earlier changes from mattering, and naming it after
        // the case lets the result be compared with the label.
        Object& o = world.CreateObject(c.what);
        EXPECT_TRUE(world.TakePlacementChanges().empty()) << c.what << ": creating moves nothing";
        c.change(o, parent);
        // The exact comparison also shows that the parent is not queued when it gains a child.
        EXPECT_EQ(Names(world.TakePlacementChanges()), (std::vector<std::string>{c.what})) << c.what;
    }
}

TEST(PlacementChangesTest, EachObjectOnceInFirstQueuedOrderAndTakingEmptiesTheList) {
    World world;
    world.TrackPlacementChanges();
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    Object& child = world.CreateObject("child", &a);
    // b is queued first, then a. The later rotation of b and scaling of a find them already
    // listed, so neither adds an entry nor changes the order.
    b.SetPosition({1.0f, 0.0f, 0.0f});
    a.SetPosition({1.0f, 0.0f, 0.0f});
    b.SetRotation(engine::Euler({0.0f, 45.0f, 0.0f}));
    a.SetLocalScale(Vec3(3.0f));
    // The child moves with its parent but is not queued itself: the consumer walks descendants.
    EXPECT_EQ(Names(world.TakePlacementChanges()), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(world.TakePlacementChanges().empty());

    // Taken objects queue again on their next change.
    child.SetLocalPosition({0.0f, 1.0f, 0.0f});
    // A child changed directly is queued in its own right, and it stays ahead of its parent
    // because it changed first.
    a.SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Names(world.TakePlacementChanges()), (std::vector<std::string>{"child", "a"}));
}

TEST(PlacementChangesTest, DestroyedObjectsAreLeftOut) {
    World world;
    world.TrackPlacementChanges();
    Object& gone = world.CreateObject("gone");
    Object& later = world.CreateObject("later");
    Object& kept = world.CreateObject("kept");
    // All three are queued while alive, so the list holds the two doomed objects before they go. A
    // take must not hand out pointers to them.
    gone.SetPosition({1.0f, 0.0f, 0.0f});
    later.SetPosition({1.0f, 0.0f, 0.0f});
    kept.SetPosition({1.0f, 0.0f, 0.0f});
    // One object goes at once and the other at the end of the frame, which covers both ways of
    // being destroyed after being queued.
    world.DestroyImmediate(gone);
    world.Destroy(later);
    world.Step(0.02f);  // the deferred destruction happens at the end of the frame
    EXPECT_EQ(Names(world.TakePlacementChanges()), (std::vector<std::string>{"kept"}));
}

TEST(PlacementChangesTest, CopiesQueueTheirRootOnly) {
    World world;
    world.TrackPlacementChanges();
    Object& model = world.CreateTemplate("crate");
    world.CreateTemplate("lid").SetParent(&model);
    world.TakePlacementChanges();  // building the template is not what is looked at here
    // One copy is given a placement and the other is not, yet both are expected on the list: a new
    // copy counts as a change even without a position of its own.
    Object& placed = world.Instantiate(model, {5.0f, 0.0f, 0.0f}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Object& plain = world.Instantiate(model);
    EXPECT_NE(&placed, &plain);
    const std::vector<Object*> changed = world.TakePlacementChanges();
    // Two copies of a crate with a lid make four objects, but two entries are enough, since a
    // consumer reaches the lids through their roots.
    ASSERT_EQ(changed.size(), 2u) << "each copy's lid moves with its crate";
    EXPECT_EQ(changed[0], &placed);
    EXPECT_EQ(changed[1], &plain);
    // Confirms that the lid was really copied; without it the count of two above would prove
    // nothing.
    EXPECT_EQ(plain.ChildCount(), 1u);
}

}  // namespace
