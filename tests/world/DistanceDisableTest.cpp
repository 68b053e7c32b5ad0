// The distance switch: the target is on while the object named "Player" is near and off while it
// is far, toggling every frame from outside the target and staying off from inside it.

#include "platform/core/Engine.h"
#include "world/DistanceDisable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SwitchScene {
    // The switch at the origin; `onTarget` puts it on its own target, else on an object of its own.
    explicit SwitchScene(bool onTarget = false, const char* playerName = "Player") {
        target = &world.CreateObject("Camp");
        engine::Object& holder = onTarget ? *target : world.CreateObject("Switch");
        toggle = holder.AddComponent<DistanceDisable>();
        toggle->objToDisable = target;
        player = &world.CreateObject(playerName);
        player->SetTag("Player");
    }
    // The target's state after each of `frames` frames.
    std::vector<bool> States(int frames) {
        std::vector<bool> states;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.02f);
            states.push_back(target->ActiveSelf());
        }
        return states;
    }

    engine::World world;
    engine::Object* target = nullptr;
    DistanceDisable* toggle = nullptr;
    engine::Object* player = nullptr;
};

TEST(DistanceDisable, TheTargetFollowsThePlayersDistanceFromTheSwitch) {
    using States = std::vector<bool>;
    const struct {
        bool onTarget;
        float distance;
        States states;
    } cases[] = {
        {false, 40.0f, {true, true, true}},
        {false, 50.0f, {true, true, true}},
        // From outside: switched off, then on again since it is no longer active, and so on.
        {false, 60.0f, {false, true, false, true}},
        // On the target itself: once off, nothing ticks to switch it on again.
        {true, 60.0f, {false, false, false}},
    };
    for (const auto& c : cases) {
        SwitchScene scene(c.onTarget);
        scene.player->SetPosition({0.0f, 0.0f, c.distance});
        EXPECT_EQ(scene.States(static_cast<int>(c.states.size())), c.states) << c.onTarget << c.distance;
    }
}

TEST(DistanceDisable, FromInsideTheTargetItStaysOffWhenThePlayerComesBack) {
    SwitchScene scene;
    engine::Object& inside = scene.world.CreateObject("Campfire", scene.target);
    inside.AddComponent<DistanceDisable>()->objToDisable = scene.target;
    scene.world.Destroy(scene.toggle->GetObject());
    scene.player->SetPosition({0.0f, 0.0f, 60.0f});
    scene.States(1);
    scene.player->SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(scene.States(3), std::vector<bool>(3, false));
}

TEST(DistanceDisable, ThePlayerIsFoundByNameOnceWhenTheSwitchFirstRuns) {
    // Tagged "Player" but named otherwise: not the player, so the switch does nothing.
    SwitchScene scene(false, "Hero");
    scene.player->SetPosition({0.0f, 0.0f, 60.0f});
    EXPECT_EQ(scene.States(2), std::vector<bool>(2, true));
    // A "Player" coming later is not looked for again.
    scene.world.CreateObject("Player").SetPosition({0.0f, 0.0f, 60.0f});
    EXPECT_EQ(scene.States(2), std::vector<bool>(2, true));
    EXPECT_EQ(scene.toggle->player, nullptr);
}

}  // namespace
