// Timed removal: a spawned effect gone its waiting time after it came into play, the shortest wait
// for none (or a wait that is no number), and none while the game is paused.

#include "tests/train/TrainFixture.h"
#include "train/DestroyingObjects.h"

#include <limits>

namespace {

struct Effects : traintest::TrainScene {
    // A copy of an effect template that removes itself after `waitingTime`.
    engine::Ref<engine::Object> Spawn(float waitingTime) {
        engine::Object& model = world.CreateTemplate("Effect");
        model.AddComponent<DestroyingObjects>()->waitingTime = waitingTime;
        return &world.Instantiate(model);
    }
};

TEST(TimedRemoval, AnEffectIsGoneItsWaitingTimeAfterItCame) {
    Effects scene;
    const engine::Ref<engine::Object> effect = scene.Spawn(2.5f);
    scene.Step();  // in play
    scene.Run(2.46f);
    EXPECT_NE(effect, nullptr);
    scene.Run(0.04f);
    EXPECT_EQ(effect, nullptr);
}

TEST(TimedRemoval, WithNoWaitingTimeTheEffectGoesAtTheNextFrame) {
    const float waits[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (const float wait : waits) {
        Effects scene;
        const engine::Ref<engine::Object> effect = scene.Spawn(wait);
        scene.Step();
        EXPECT_NE(effect, nullptr) << wait;
        scene.Step();
        EXPECT_EQ(effect, nullptr) << wait;
    }
}

TEST(TimedRemoval, PausedDebrisStays) {
    Effects scene;
    const engine::Ref<engine::Object> effect = scene.Spawn(1.0f);
    scene.Step();
    scene.world.SetTimeScale(0.0f);
    scene.Run(5.0f);
    EXPECT_NE(effect, nullptr);
    scene.world.SetTimeScale(1.0f);
    scene.Run(1.0f);
    EXPECT_EQ(effect, nullptr);
}

}  // namespace
