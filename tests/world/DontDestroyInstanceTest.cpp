// Objects carrying the marker survive scene loads with everything under them; there is no duplicate
// check, so every load of their scene adds one more.

#include "platform/core/Engine.h"
#include "world/DontDestroyInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

int Count(const engine::World& world, std::string_view name) {
    const auto objects = world.AllObjects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [name](const engine::Object* o) { return o->Name() == name; }));
}

TEST(DontDestroyInstance, EveryLoadOfTheSceneAddsAPersistentCopy) {
    engine::World world;
    world.AddScene("Gameplay", [](engine::World& w) {
        engine::Object& rig = w.CreateObject("Player Rig");
        rig.AddComponent<DontDestroyInstance>();
        w.CreateObject("Camera", &rig);
        w.CreateObject("Terrain");
    });
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(world.LoadSceneNow(0));
    }
    EXPECT_EQ(Count(world, "Player Rig"), 3);
    EXPECT_EQ(Count(world, "Camera"), 3);
    EXPECT_EQ(Count(world, "Terrain"), 1);

    // And through a load asked for during a frame.
    ASSERT_TRUE(world.LoadScene(0));
    world.Step(0.02f);
    EXPECT_EQ(Count(world, "Player Rig"), 4);
    EXPECT_EQ(Count(world, "Terrain"), 1);
}

}  // namespace
