/*
 * Checks the order in which a world calls component hooks, when created, disabled and destroyed
 * objects take effect, and what searches, messages and signals find meanwhile. Most tests add a
 * Recorder, which writes each hook it gets into the fixture's list through a global pointer; the
 * test then steps the world and compares the list, emptying it as it goes. Creation and enabling
 * happen at once, starting waits for a frame, and plain destruction waits for the frame's end.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::World;

// Set by the fixture for the length of one test and null otherwise.
std::vector<std::string>* callLog = nullptr;

// Writes every hook it sees into the shared call log, prefixed with its label.
class Recorder : public engine::Component {
  public:
    // Read when a hook fires, so a label set after AddComponent is too late for Create and Enable
    // on an active object; those are noted under "r".
    std::string label = "r";

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsTick() override { Note("PhysicsTick"); }
    void OnTick() override { Note("Tick"); }
    void OnLateTick() override { Note("LateTick"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

  private:
    void Note(const char* hook) {
        // The fixture's list is destroyed before its world, because it is declared after it. Any
        // hook fired while the world is torn down must find a null pointer here, or it would write
        // into a dead vector.
        if (callLog != nullptr) {
            callLog->push_back(label + ":" + hook);
        }
    }
};

// Overrides no hook, so its type must report an empty set of them.
class Idle : public engine::Component {};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { callLog = &calls; }
    void TearDown() override { callLog = nullptr; }
    // Hands over the calls noted so far and leaves the list empty, so each check sees only what
    // happened since the one before.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    World world;
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, HooksRunInTheWrittenFrameOrder) {
    Object& o = world.CreateObject("o");
    o.AddComponent<Recorder>();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Create", "r:Enable"}));

    world.Step(0.02f);  // exactly one fixed step; the component has not started yet when it runs
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Start", "r:Tick", "r:LateTick"}));

    world.Step(0.02f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:PhysicsTick", "r:Tick", "r:LateTick"}));

    world.Destroy(o);
    EXPECT_TRUE(TakeCalls().empty()) << "destruction waits for the end of the frame";
    // A frame of zero length has no physics step, but it still ticks, and it carries out the
    // pending destruction after the late ticks.
    world.Step(0.0f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Tick", "r:LateTick", "r:Disable", "r:Destroy"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForFirstActivation) {
    Object& o = world.CreateObject("o");
    // Has to come before AddComponent: on an active object, Create and Enable would fire during
    // the add.
    o.SetActive(false);
    o.AddComponent<Recorder>();
    world.Step(0.01f);
    EXPECT_TRUE(TakeCalls().empty());

    o.SetActive(true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Create", "r:Enable"}));
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Disable", "r:Enable"})) << "created only once";
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextStep) {
    struct Spawner : engine::Component {
        bool spawned = false;
        void OnTick() override {
            if (!spawned) {
                // Set before creating the child, so later frames add no more of them and the
                // second step shows one child's calls alone.
                spawned = true;
                GetWorld().CreateObject("child").AddComponent<Recorder>();
            }
        }
    };
    world.CreateObject("spawner").AddComponent<Spawner>();
    world.Step(0.01f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Create", "r:Enable"}));
    world.Step(0.01f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Start", "r:Tick", "r:LateTick"}));
}

// The component is disabled before its first frame, so Start is still owed. Two frames pass
// without it, and it comes after Enable in the first frame that finds the component enabled.
TEST_F(LifecycleTest, DisabledComponentIsNotTickedAndStartsWhenEnabled) {
    auto* r = world.CreateObject("o").AddComponent<Recorder>();
    r->SetEnabled(false);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Create", "r:Enable", "r:Disable"}));
    world.Run(2, 0.01f);
    EXPECT_TRUE(TakeCalls().empty());
    r->SetEnabled(true);
    world.Step(0.01f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r:Enable", "r:Start", "r:Tick", "r:LateTick"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeHierarchy) {
    Object& parent = world.CreateObject("parent");
    Object& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>()->label = "child";
    // Throws away the child's Create and Enable, so that only the effect of the parent's change is
    // compared.
    TakeCalls();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own switch is untouched; it is inactive only through its parent, and searches by
    // name skip it for that reason.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"child:Disable"}));
    EXPECT_EQ(world.FindByName("child"), nullptr);
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideATickHookAreTicked) {
    // `hooks` is a set of bits worked out per type, so a type that overrides nothing has the value
    // 0 and is left out of the tick passes.
    EXPECT_EQ(engine::TypeOf<Idle>().hooks, 0u);
    EXPECT_TRUE(engine::TypeOf<Recorder>().Has(engine::Hook::Tick));
    EXPECT_TRUE(engine::TypeOf<Recorder>().Has(engine::Hook::PhysicsTick));
    EXPECT_TRUE(engine::TypeOf<Recorder>().Has(engine::Hook::LateTick));
}

TEST_F(LifecycleTest, DestroyLeavesSearchesAtOnceAndReferencesBecomeNoneAtFrameEnd) {
    Object& o = world.CreateObject("target");
    o.SetTag("Item");
    auto* r = o.AddComponent<Recorder>();
    engine::Ref<Recorder> ref(r);
    engine::Ref<Object> objectRef(o);

    world.Destroy(o);
    EXPECT_EQ(world.FindByName("target"), nullptr);
    EXPECT_EQ(world.FindWithTag("Item"), nullptr);
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);
    // Searches and references part ways here: the object is already hidden from searches, while
    // the reference stays valid until the step below ends the frame.
    EXPECT_NE(ref, nullptr) << "the object lives until the end of the frame";

    world.Step(0.01f);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(objectRef, nullptr);
    // Going through a dead reference throws instead of touching freed memory.
    EXPECT_THROW(ref->label = "x", engine::DeadReference);
}

TEST_F(LifecycleTest, DestroyImmediateTearsDownChildrenAtOnce) {
    Object& parent = world.CreateObject("parent");
    Object& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>()->label = "child";
    engine::Ref<Object> childRef(child);
    TakeCalls();
    // No step follows: the child's Disable and Destroy have both run by the time this returns, and
    // references to it are already none.
    world.DestroyImmediate(parent);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"child:Disable", "child:Destroy"}));
}

TEST_F(LifecycleTest, ComponentDestroyingItselfInsideItsTickIsSafe) {
    struct SelfDestroyer : engine::Component {
        // The component is destroyed while its own hook is still running, so nothing may touch its
        // members after this call.
        void OnTick() override { GetWorld().DestroyImmediate(*this); }
    };
    Object& o = world.CreateObject("o");
    o.AddComponent<SelfDestroyer>();
    // The first frame removes the component from within the tick pass; the other two show that
    // later passes get by without it.
    world.Run(3, 0.01f);
    EXPECT_EQ(o.GetComponent<SelfDestroyer>(), nullptr);
}

TEST_F(LifecycleTest, SearchesFollowCreationOrderAcrossParents) {
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    Object& c = world.CreateObject("c", &a);
    auto* ra = a.AddComponent<Recorder>();
    auto* rb = b.AddComponent<Recorder>();
    auto* rc = c.AddComponent<Recorder>();
    // Walking the tree parent by parent would give ra, rc, rb, since c is a child of a. The
    // expected order follows creation instead.
    EXPECT_EQ(world.FindAll<Recorder>(), (std::vector<Recorder*>{ra, rb, rc}));
    EXPECT_EQ(world.FindFirst<Recorder>(), ra);
    b.SetActive(false);
    EXPECT_EQ(world.FindAll<Recorder>(), (std::vector<Recorder*>{ra, rc}));
}

TEST_F(LifecycleTest, NamedOperationsReachComponentsByMessageAndSignal) {
    struct Door : engine::Component {
        int opened = 0;
        void Open() { ++opened; }
        static void RegisterOperations(engine::Operations<Door>& ops) { ops.Add("Open", &Door::Open); }
    };
    Object& o = world.CreateObject("door");
    auto* door = o.AddComponent<Door>();
    EXPECT_TRUE(o.SendMessage("Open"));
    EXPECT_FALSE(o.SendMessage("Close"));

    engine::Signal signal;
    signal.AddListener(engine::Ref<engine::Component>(door), "Open");
    int calls = 0;
    signal.AddListener([&calls] { ++calls; });
    signal.Invoke();
    // Opened once by SendMessage and once by the signal. The refused "Close" added nothing.
    EXPECT_EQ(door->opened, 2);
    EXPECT_EQ(calls, 1);

    world.DestroyImmediate(o);
    // `door` dangles from here on, so only the plain listener's count can be checked.
    signal.Invoke();  // the dead listener is skipped
    EXPECT_EQ(calls, 2);
}

// Results are ordered by the age of the object first, then by the order of adding on the same
// object. Components are added as r3, l2, r2, l1 but found as l1, l2, r2, r3.
TEST_F(LifecycleTest, SearchesByBaseTypeFollowObjectCreationOrderAcrossTypes) {
    struct Base : engine::Component {};
    struct Left : Base {};
    struct Right : Base {};
    Object& first = world.CreateObject("first");
    Object& second = world.CreateObject("second");
    Object& third = world.CreateObject("third");
    auto* r3 = third.AddComponent<Right>();
    auto* l2 = second.AddComponent<Left>();
    auto* r2 = second.AddComponent<Right>();
    // Added last, but its object is the oldest: it comes first.
    auto* l1 = first.AddComponent<Left>();
    EXPECT_EQ(world.FindAll<Base>(), (std::vector<Base*>{l1, l2, r2, r3}));
    EXPECT_EQ(world.FindFirst<Base>(), l1);
    EXPECT_EQ(world.FindFirst<Right>(), r2);
    EXPECT_EQ(world.FindAll<Left>(), (std::vector<Left*>{l1, l2}));

    first.SetActive(false);
    EXPECT_EQ(world.FindFirst<Base>(), l2);
    // Destroys one component and not its object, so r2 on the same object is next in line.
    world.Destroy(*l2);
    EXPECT_EQ(world.FindFirst<Base>(), r2) << "a destroyed component leaves searches at once";
    world.Step(0.0f);
    // With r2 gone and r3 destroyed along with its object, no Right is left, which sets up the
    // check that follows.
    world.DestroyImmediate(*r2);
    world.DestroyImmediate(third);
    EXPECT_EQ(world.FindFirst<Right>(), nullptr);

    // A type whose every instance is gone is found again once a new one exists.
    auto* again = world.CreateObject("again").AddComponent<Right>();
    // l1 still exists, but its object is inactive, so the new component is the only Base a search
    // can find.
    EXPECT_EQ(world.FindFirst<Base>(), again);
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);
}

}  // namespace
