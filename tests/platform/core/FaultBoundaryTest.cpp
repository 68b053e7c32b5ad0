// A component that dereferences a destroyed target, in each kind of call the engine makes into
// game code: the fault ends that call with one log line, and the rest of the frame runs, its
// end-of-frame destruction and a pending scene load included.

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Ref;
using engine::World;

// Long enough to hold one fixed physics step, so the physics cases fault within the single frame
// under test.
constexpr float kStep = 0.02f;
// Compared word for word as the tail of the expected log line, so it has to match the engine's own
// message.
constexpr const char* kDead = "dereferenced a reference whose target is destroyed or none";

// Dereferences `gone` in the one call named by `faultIn`, and nowhere else.
class Faulty : public engine::Component, public engine::PointerClickHandler {
  public:
    // Compared by content with the name each hook hands to Maybe; left unset, it matches none of
    // them and the component stays quiet.
    std::string faultIn;
    Ref<Object> gone;
    // Read in OnStart alone, so it has to be set before the object's first frame.
    bool startsSequence = false;

    void OnCreate() override { Maybe("OnCreate"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void OnStart() override {
        Maybe("OnStart");
        if (startsSequence) {
            StartSequence(Wait());
        }
    }
    void OnPhysicsTick() override { Maybe("OnPhysicsTick"); }
    void OnTick() override { Maybe("OnTick"); }
    void OnLateTick() override { Maybe("OnLateTick"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void OnTriggerEnter(engine::Collider&) override { Maybe("OnTriggerEnter"); }
    void OnCollision(engine::Collision&) override { Maybe("OnCollision"); }
    void OnPointerClick(engine::PointerEvent&) override { Maybe("OnPointerClick"); }
    void Poke() { Maybe("Poke"); }
    static void RegisterOperations(engine::Operations<Faulty>& ops) { ops.Add("Poke", &Faulty::Poke); }

  private:
    // The wait comes before the fault so that it happens when the sequence is resumed a frame
    // later, not inside the OnStart that started it.
    engine::Sequence Wait() {
        co_await engine::NextFrame{};
        Maybe("Sequence");
    }
    void Maybe(const char* call) {
        if (faultIn == call) {
            (void)gone->Name();
        }
    }
};

// Runs a piece of work in its tick, once it is given one.
class Stage : public engine::Component {
  public:
    std::function<void()> action;
    // The exchange empties the slot before the work runs, so the work runs once even if it throws,
    // and it may put new work in the slot.
    void OnTick() override {
        if (action) {
            std::exchange(action, {})();
        }
    }
};

// Counts the late ticks it gets, after everything else of the frame has ticked.
class Bystander : public engine::Component {
  public:
    int lateTicks = 0;
    void OnLateTick() override { ++lateTicks; }
};

// The level every case plays in: a persistent stage and bystander made after the faulty object,
// a persistent object destroyed in the faulting frame, and a next scene loaded at its end.
struct Level {
    // Owns every object the raw pointers below point to. Declared first, it is destroyed last.
    World world{engine::WorldDef::Defaults()};
    Object* faultyObject = nullptr;
    Faulty* faulty = nullptr;
    Stage* stage = nullptr;
    Bystander* bystander = nullptr;
    // A Ref and not a raw pointer, because the test asks about it after the target is gone, when
    // it must compare equal to null.
    Ref<Object> doomed;
    engine::Signal signal;

    Level() {
        // Yields a reference to a dead target: the Ref is taken while the object lives, then the
        // object is destroyed on the spot.
        Object& dead = world.CreateObject("dead");
        Ref<Object> gone(dead);
        world.DestroyImmediate(dead);

        faultyObject = &world.CreateObject("faulty");
        faultyObject->SetActive(false);  // created and enabled once each case is set up
        faulty = faultyObject->AddComponent<Faulty>();
        faulty->gone = gone;
        Object& keeper = world.CreateObject("keeper");
        // Persistent, so the scene load at the end of the faulting frame leaves it alone and the
        // test can still read the bystander's count afterwards.
        keeper.SetPersistent(true);
        stage = keeper.AddComponent<Stage>();
        bystander = keeper.AddComponent<Bystander>();
        Object& doomedObject = world.CreateObject("doomed");
        doomedObject.SetPersistent(true);
        doomed = doomedObject;
        signal.AddListener(Ref<engine::Component>(faulty), "Poke");
        // Scenes are numbered in the order they are added: "Here" is 0 and "Next" is 1, the number
        // the test loads.
        world.AddScene("Here", nullptr);
        world.AddScene("Next", [](World& w) { w.CreateObject("next root"); });
    }
};

// One row of the table. The test calls build, sets the faulty object active or not by
// waitsForStage, runs `before` frames that must log nothing, calls arm, and then steps the one
// frame that faults.
struct Case {
    const char* name;
    // What the log line names before " of Faulty on 'faulty'" (or before " failed" for work that
    // belongs to no component).
    std::string call;
    bool ofFaulty;
    // Sets the case up; the faulty object is inactive until this returns.
    std::function<void(Level&)> build;
    // The faulty object stays inactive after the set-up (until the stage switches it on).
    bool waitsForStage;
    // Frames run before the faulting one.
    int before;
    // Done just before the faulting frame.
    std::function<void(Level&)> arm;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Puts the faulty object under a held pointer. With anchors and pivot at zero and a size of 100 by
// 100, the rect spans 0 to 100 on both axes, so the pointer at 50, 50 is inside. The press is seen
// in the frame run beforehand; releasing the button in arm completes the click in the faulting
// frame.
void InView(Level& level) {
    Object& canvas = level.world.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    level.faultyObject->SetParent(&canvas, false);
    auto* rect = level.faultyObject->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->sizeDelta = {100.0f, 100.0f};
    level.faultyObject->AddComponent<engine::Image>();
    level.world.Service<engine::Input>().SetPointerPosition({50.0f, 50.0f});
    level.world.Service<engine::Input>().SetMouseButton(0, true);
}

void Solid(Object& o, bool trigger) { o.AddComponent<engine::BoxCollider>()->isTrigger = trigger; }

// Keeps the bare pointer, so pass string literals, which outlive the returned function. It fits
// both as build, for faults on first activation or start, and as arm, for hooks that already ran
// harmlessly.
auto Arms(const char* call) {
    return [call](Level& level) { level.faulty->faultIn = call; };
}
auto Nothing() {
    return [](Level&) {};
}

// OnCreate and OnEnable would run inside the test's own SetActive, outside any frame, so the stage
// activates the object from its tick instead. Cases that fault in the object's very first frame
// have `before` at 0; the others let one quiet frame pass first.
const Case kCases[] = {
    {"OnCreate", "OnCreate", true, Arms("OnCreate"), true, 1,
     [](Level& l) { l.stage->action = [&l] { l.faultyObject->SetActive(true); }; }},
    {"OnEnable", "OnEnable", true, Arms("OnEnable"), true, 1,
     [](Level& l) { l.stage->action = [&l] { l.faultyObject->SetActive(true); }; }},
    {"OnStart", "OnStart", true, Arms("OnStart"), false, 0, Nothing()},
    {"OnPhysicsTick", "OnPhysicsTick", true, Nothing(), false, 1, Arms("OnPhysicsTick")},
    {"OnTick", "OnTick", true, Nothing(), false, 1, Arms("OnTick")},
    {"OnLateTick", "OnLateTick", true, Nothing(), false, 1, Arms("OnLateTick")},
    {"OnDisable", "OnDisable", true, Nothing(), false, 1,
     [](Level& l) {
         l.faulty->faultIn = "OnDisable";
         // Destroy waits for the end of the frame, so the hook runs inside the step under test and
         // not here in arm.
         l.world.Destroy(*l.faultyObject);
     }},
    {"OnDestroy", "OnDestroy", true, Nothing(), false, 1,
     [](Level& l) {
         l.faulty->faultIn = "OnDestroy";
         // OnDisable runs first on this path and passes quietly, since faultIn names the hook
         // after it.
         l.world.Destroy(*l.faultyObject);
     }},
    {"Sequence", "Sequence", true,
     [](Level& l) {
         // Traced: OnStart starts the sequence in the frame before, where it stops at its wait;
         // the faulting frame resumes it and reaches the dead reference.
         l.faulty->faultIn = "Sequence";
         l.faulty->startsSequence = true;
     },
     false, 1, Nothing()},
    {"DelayedCall", "Delayed call Poke", true, Nothing(), false, 1,
     [](Level& l) {
         l.faulty->faultIn = "Poke";
         l.faulty->Invoke("Poke", 0.0f);
     }},
    {"SignalListener", "Signal listener Poke", true, Nothing(), false, 1,
     [](Level& l) {
         l.faulty->faultIn = "Poke";
         // The signal is raised from inside the stage's tick, yet the log has to name the
         // listener's component and not Stage.
         l.stage->action = [&l] { l.signal.Invoke(); };
     }},
    {"PointerEvent", "OnPointerClick", true, InView, false, 1,
     [](Level& l) {
         l.faulty->faultIn = "OnPointerClick";
         l.world.Service<engine::Input>().SetMouseButton(0, false);
     }},
    {"TriggerReport", "OnTriggerEnter", true,
     [](Level& l) {
         // Both boxes stay at their default position and so overlap from the first physics step.
         l.faulty->faultIn = "OnTriggerEnter";
         Solid(*l.faultyObject, true);
         Solid(l.world.CreateObject("visitor"), false);
     },
     false, 0, Nothing()},
    {"CollisionReport", "OnCollision", true,
     [](Level& l) {
         l.faulty->faultIn = "OnCollision";
         Solid(*l.faultyObject, false);
         // Without gravity the body stays next to the wall, so the contact comes from the
         // placement alone.
         l.faultyObject->AddComponent<engine::Rigidbody>()->useGravity = false;
         Object& wall = l.world.CreateObject("wall");
         wall.SetPosition({0.5f, 0.0f, 0.0f});
         Solid(wall, false);
     },
     false, 0, Nothing()},
    {"MainThreadWork", "Main-thread work", false, Nothing(), false, 1,
     [](Level& l) {
         // The closure holds its own copy of the reference and no component, which is why the log
         // line for this case names no owner.
         l.world.Service<engine::MainThreadQueue>().Post([gone = l.faulty->gone] { (void)gone->Name(); });
     }},
};

class FaultBoundaryTest : public ::testing::TestWithParam<Case> {};

// Each check after the step covers work that comes later in the frame than the fault, or at its
// end: late ticks, deferred destruction, then the scene load.
TEST_P(FaultBoundaryTest, OneLineNamesTheCallAndTheRestOfTheFrameRuns) {
    const Case& c = GetParam();
    engine::LogCapture log;
    Level level;
    c.build(level);
    level.faultyObject->SetActive(!c.waitsForStage);
    level.world.Run(c.before, kStep);
    const int lateTicks = level.bystander->lateTicks;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << "no fault before the faulting frame";

    c.arm(level);
    level.world.Destroy(*level.doomed);
    ASSERT_TRUE(level.world.LoadScene(1));
    level.world.Step(kStep);

    // For the delayed call this gives "Delayed call Poke of Faulty on 'faulty' failed: " and then
    // the reason. Comparing the whole list also proves that there was no second line.
    const std::string expected = c.call + (c.ofFaulty ? " of Faulty on 'faulty'" : "") + " failed: " + kDead;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{expected});
    EXPECT_EQ(level.bystander->lateTicks, lateTicks + 1) << "later components still tick";
    EXPECT_EQ(level.doomed, nullptr) << "the end-of-frame destruction still runs";
    EXPECT_EQ(level.world.ActiveSceneName(), "Next") << "the pending load still happens";
    EXPECT_NE(level.world.FindByName("next root"), nullptr);
}

// The case names become part of the test names, so they must be unique and hold letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(EachKindOfCall, FaultBoundaryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The body is entered once and resumed once, so `resumed` stops at 2. The owner is still ticked in
// all 3 frames, and the single log line shows that the ended sequence is not resumed again.
TEST(FaultBoundary, AFaultingSequenceEndsAndItsOwnerGoesOn) {
    struct Counter : engine::Component {
        Ref<Object> gone;
        int ticks = 0;
        int resumed = 0;
        engine::Sequence Run() {
            ++resumed;
            co_await engine::NextFrame{};
            ++resumed;
            (void)gone->Name();
            ++resumed;  // never reached
        }
        void OnTick() override { ++ticks; }
    };
    engine::LogCapture log;
    World world;
    Object& dead = world.CreateObject("dead");
    auto* counter = world.CreateObject("counter").AddComponent<Counter>();
    counter->gone = dead;
    world.DestroyImmediate(dead);
    counter->StartSequence(counter->Run());
    world.Run(3, kStep);
    EXPECT_EQ(counter->resumed, 2);
    EXPECT_EQ(counter->ticks, 3);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{std::string("Sequence of Counter on 'counter' failed: ") + kDead});
}

// A plain function has no component to name, so the line goes straight from "Signal listener" to
// the exception's own text. Any standard exception is meant to be held here, not just a dead
// reference.
TEST(FaultBoundary, AFunctionListenerFaultLeavesTheOtherListenersRunning) {
    engine::LogCapture log;
    engine::Signal signal;
    int after = 0;
    signal.AddListener([] { throw std::runtime_error("no door"); });
    signal.AddListener([&after] { ++after; });
    signal.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Signal listener failed: no door"});
}

}  // namespace
