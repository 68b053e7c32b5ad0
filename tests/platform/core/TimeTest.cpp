/*
 * Checks how time drives a world: fixed physics steps, sequences, delayed calls, delayed
 * destruction and services called at the start of a frame. Step advances one frame by a given
 * number of seconds and Run repeats that, so the tests control time exactly. The time scale is
 * applied first, and sequences, delayed calls and fixed steps follow the scaled time. Most
 * expectations come from adding up frame lengths.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::World;

class Blinker : public engine::Component {
  public:
    std::vector<int>* steps = nullptr;
    int invoked = 0;

    // Leaves a mark before the first wait, after a wait in seconds and after a wait of one frame,
    // so the list shows how far it got. The steps pointer must be set before it starts, as the
    // first mark is made at once.
    engine::Sequence Blink() {
        steps->push_back(1);
        co_await engine::WaitSeconds{1.0f};
        steps->push_back(2);
        co_await engine::NextFrame{};
        steps->push_back(3);
    }
    void Ping() { ++invoked; }
    // Delayed calls are made by name, so Invoke("Ping") depends on this entry.
    static void RegisterOperations(engine::Operations<Blinker>& ops) { ops.Add("Ping", &Blinker::Ping); }
};

class Counter : public engine::Component {
  public:
    int physicsTicks = 0;
    void OnPhysicsTick() override { ++physicsTicks; }
};

TEST(TimeTest, FixedStepsComeFromTheAccumulatedScaledTime) {
    World world;
    auto* counter = world.CreateObject("c").AddComponent<Counter>();
    world.Step(0.0f);  // start
    // Ten frames of 0.01 add up to 0.1 seconds and give 5 ticks, one per 0.02. The next 0.05
    // brings the total to 0.15, which holds 7 whole ticks with 0.01 left over.
    world.Run(10, 0.01f);
    EXPECT_EQ(counter->physicsTicks, 5);
    world.Step(0.05f);
    EXPECT_EQ(counter->physicsTicks, 7) << "a long frame runs several fixed steps";
    EXPECT_NEAR(world.GetTime().time, 0.15, 1e-6);
    // The starting frame of zero length counts too: 1 + 10 + 1 = 12.
    EXPECT_EQ(world.GetTime().frameCount, 12u);
}

TEST(TimeTest, SequenceWaitsInGameTimeAndRunsToItsFirstWaitAtOnce) {
    World world;
    std::vector<int> steps;
    auto* b = world.CreateObject("b").AddComponent<Blinker>();
    b->steps = &steps;
    b->StartSequence(b->Blink());
    EXPECT_EQ(steps, (std::vector<int>{1}));
    // Nine frames make 0.9 seconds, short of the one-second wait; the tenth completes it. The wait
    // for the next frame then takes one more Step, not the rest of the same one.
    world.Run(9, 0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1}));
    world.Step(0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    world.Step(0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST(TimeTest, TimeScaleZeroHoldsGameTimeSequencesAndFixedSteps) {
    World world;
    std::vector<int> steps;
    auto& o = world.CreateObject("b");
    auto* b = o.AddComponent<Blinker>();
    auto* counter = o.AddComponent<Counter>();
    b->steps = &steps;
    // A frame of zero length gets the components started without moving game time, so the time can
    // be compared with exactly 0 later.
    world.Step(0.0f);
    b->StartSequence(b->Blink());
    b->Invoke("Ping", 0.5f);

    world.SetTimeScale(0.0f);
    // Five seconds of frames pass, well beyond both the 1 second wait and the 0.5 second call, yet
    // neither may fire.
    world.Run(50, 0.1f);
    EXPECT_EQ(world.GetTime().time, 0.0);
    EXPECT_EQ(counter->physicsTicks, 0);
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_EQ(b->invoked, 0);

    world.SetTimeScale(1.0f);
    // Ten frames cover the one-second wait and the eleventh covers the wait for the next frame;
    // the delayed call falls due on the way. Both resume with their full delay, as nothing elapsed
    // at scale zero.
    world.Run(11, 0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b->invoked, 1);
}

TEST(TimeTest, DeactivationEndsSequencesButNotDelayedCalls) {
    World world;
    std::vector<int> steps;
    auto& o = world.CreateObject("b");
    auto* b = o.AddComponent<Blinker>();
    b->steps = &steps;
    b->StartSequence(b->Blink());
    b->Invoke("Ping", 0.5f);
    // Switching off and on again before any frame shows that the sequence ends at the deactivation
    // itself and is not revived by the activation.
    o.SetActive(false);
    o.SetActive(true);
    world.Run(20, 0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1})) << "the sequence ended with the deactivation";
    EXPECT_EQ(b->invoked, 1) << "the delayed call outlived it";
}

TEST(TimeTest, DelayedCallsEndWithTheirComponent) {
    World world;
    auto& o = world.CreateObject("b");
    auto* b = o.AddComponent<Blinker>();
    b->Invoke("Ping", 0.5f);
    EXPECT_TRUE(b->IsInvoking("Ping"));
    // Destroys the component alone; the object stays, so it can be asked for the component
    // afterwards.
    world.Destroy(*b);
    world.Run(10, 0.1f);  // would crash or call into freed memory if the call outlived it
    EXPECT_EQ(o.GetComponent<Blinker>(), nullptr);
}

TEST(TimeTest, StopAllSequencesEndsThemEvenFromInside) {
    struct Stopper : engine::Component {
        int after = 0;
        engine::Sequence Run() {
            co_await engine::NextFrame{};
            StopAllSequences();
            ++after;  // the current frame finishes its step; it is not resumed again
            co_await engine::NextFrame{};
            ++after;
        }
    };
    World world;
    auto* s = world.CreateObject("s").AddComponent<Stopper>();
    // The start runs to the first wait. The first frame resumes it, stops all sequences and counts
    // 1; the remaining four frames would raise the count to 2 if the second wait were still
    // honoured.
    s->StartSequence(s->Run());
    world.Run(5, 0.1f);
    EXPECT_EQ(s->after, 1);
}

TEST(TimeTest, DelayedDestroyHappensAfterTheDelay) {
    World world;
    auto& o = world.CreateObject("o");
    engine::Ref<engine::Object> ref(o);
    world.Destroy(o, 1.0f);
    // Nine frames make 0.9 seconds and the object still lives. Two more reach 1.1, past the delay,
    // so the result does not hang on how ten float steps of 0.1 add up.
    world.Run(9, 0.1f);
    EXPECT_NE(ref, nullptr);
    world.Run(2, 0.1f);
    EXPECT_EQ(ref, nullptr);
}

struct LateService : engine::EngineService {
    explicit LateService(World& /*world*/) {}
    int frames = 0;
    void BeginFrame(World& /*world*/) override { ++frames; }
};

struct EarlyService : engine::EngineService {
    explicit EarlyService(World& /*world*/) {}
    // The first request creates the service while the world is going through its services, so the
    // list grows during the walk. Later frames get the same instance back, which is why its count
    // can reach 1.
    void BeginFrame(World& world) override { world.Service<LateService>(); }
};

TEST(TimeTest, AServiceMadeDuringAPhaseJoinsTheNextWalk) {
    World world;
    // Only the early service is made here, so finding the late one after a Step proves that it was
    // created within the frame.
    world.Service<EarlyService>();
    world.Step(0.01f);
    ASSERT_NE(world.FindService<LateService>(), nullptr);
    EXPECT_EQ(world.FindService<LateService>()->frames, 0) << "the walk in progress does not see it";
    world.Step(0.01f);
    EXPECT_EQ(world.FindService<LateService>()->frames, 1);
}

}  // namespace
