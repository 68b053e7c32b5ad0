// The cover registry: which cover point a soldier gets against an enemy, how points are registered,
// the scene's list of living soldiers and the shot alert with its log lines.

#include "NpcScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using npctest::Bearing;
using npctest::kFrame;
using npctest::Lists;
using npctest::NpcScene;

// The enemy's eyes, 1 unit above the ground at the origin; cover points stand on the ground.
const engine::Vec3 kEnemy{0.0f, 1.0f, 0.0f};

// Describes one cover point of a test scene. The cases fill it by position, so a new field belongs
// at the end; put in the middle, it would shift the meaning of the flags already written.
struct CoverPlan {
    float bearing;   // degrees right of +z, seen from the enemy
    float distance;  // straight-line distance from the enemy's eyes to the point
    // A wall is built between the enemy's eyes and the point.
    bool hidden = true;
    bool occupied = false;
    // Without one the point is a bare object holding just the cover component.
    bool collider = true;
    // Names the wall in front of the point after the point itself.
    bool wallNamedLikeThePoint = false;
};

// The eyes are 1 unit above the ground, so the ground distance is the other leg of a right
// triangle: a point 10 from the eyes lies sqrt(99), about 9.95, from the origin. The distance must
// be at least 1, or the root has no real value.
engine::Vec3 GroundPoint(float bearing, float distance) {
    return Bearing({0.0f, 0.0f, 0.0f}, bearing, std::sqrt(distance * distance - 1.0f));
}

// Builds the points (and the walls that hide them), then starts the registry.
std::vector<BraskFPS::Cover*> Build(NpcScene& scene, const std::vector<CoverPlan>& plans) {
    // Kept in the order of the plans, so a case can name its expected point by index.
    std::vector<BraskFPS::Cover*> covers;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const CoverPlan& s = plans[i];
        const std::string name = "Cover " + std::to_string(i);
        const engine::Vec3 at = GroundPoint(s.bearing, s.distance);
        BraskFPS::Cover* cover = nullptr;
        if (s.collider) {
            cover = &scene.CoverPoint(name, at);
        } else {
            engine::Object& bare = scene.world.CreateObject(name);
            bare.SetPosition(at);
            cover = bare.AddComponent<BraskFPS::Cover>();
        }
        cover->occupied = s.occupied;
        // A wall with the point's own name is built even for a point not marked hidden, since its
        // name is what that case is about.
        if (s.hidden || s.wallNamedLikeThePoint) {
            const engine::Vec3 toPoint = at - kEnemy;
            // Placed 85 percent of the way from the eyes to the point: for a point 10 away the
            // wall stands at 8.5.
            engine::Object& wall = scene.Box(s.wallNamedLikeThePoint ? name : "Wall " + std::to_string(i),
                                             kEnemy + toPoint * 0.85f, {1.5f, 3.0f, 0.3f});
            // Turns the wide face across the line of sight; unturned, a wall at a slanted bearing
            // would show the enemy its thin side.
            wall.SetRotation(engine::LookRotation(engine::Normalized(toPoint)));
        }
        covers.push_back(cover);
    }
    // The registry comes last because it collects the points in its first frame; a point made
    // after that is not registered.
    scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
    scene.world.Step(kFrame);
    return covers;
}

TEST(CoverListFind, TheNearestFreeHiddenPointFartherThan5FromTheEnemyIsChosen) {
    // Each case leaves one rule to decide. With the soldier at x = 7, the point at 90 degrees is
    // about 3 away and the one straight ahead about 19, so the first wins until it is occupied. A
    // point 4 from the enemy loses to one at 6 even when the soldier stands almost on it. The
    // search also has a far limit: about 990 units from the soldier is still found, 1200 is not.
    // Between equally near points the one registered first wins.
    const struct {
        const char* what;
        std::vector<CoverPlan> covers;
        engine::Vec3 soldier;
        int chosen;  // -1: none
    } cases[] = {
        {"no cover points", {}, {0.0f, 0.0f, 9.0f}, -1},
        {"nearest in plain view", {{0.0f, 8.0f, false}, {30.0f, 12.0f}}, {0.0f, 0.0f, 9.0f}, 1},
        {"4 and 6 from the enemy", {{0.0f, 4.0f}, {10.0f, 6.0f}}, {0.0f, 0.0f, 4.0f}, 1},
        {"only 4 from the enemy", {{0.0f, 4.0f}}, {0.0f, 0.0f, 4.0f}, -1},
        {"8 and 3 from the soldier", {{0.0f, 18.0f}, {90.0f, 10.0f}}, {7.0f, 0.0f, 0.0f}, 1},
        {"the nearer occupied", {{0.0f, 18.0f}, {90.0f, 10.0f, true, true}}, {7.0f, 0.0f, 0.0f}, 0},
        {"1200 from the soldier", {{0.0f, 10.0f}}, {0.0f, 0.0f, -1190.0f}, -1},
        {"990 from the soldier", {{0.0f, 10.0f}}, {0.0f, 0.0f, -980.0f}, 0},
        {"as near as each other", {{45.0f, 10.0f}, {-45.0f, 10.0f}}, {0.0f, 0.0f, 0.0f}, 0},
        {"no collider, nothing between", {{0.0f, 10.0f, false, false, false}}, {0.0f, 0.0f, 9.0f}, -1},
        {"no collider behind a wall", {{0.0f, 10.0f, true, false, false}}, {0.0f, 0.0f, 9.0f}, -1},
        {"hidden by its namesake",
         {{0.0f, 10.0f, false, false, true, true}, {60.0f, 14.0f}},
         {0.0f, 0.0f, 9.0f},
         1},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so no points or walls are left over from the one before.
        NpcScene scene;
        const auto covers = Build(scene, c.covers);
        auto* registry = scene.world.FindFirst<BraskFPS::CoverList>();
        const BraskFPS::Cover* expected = c.chosen < 0 ? nullptr : covers[static_cast<std::size_t>(c.chosen)];
        EXPECT_EQ(registry->FindClosestCover(c.soldier, kEnemy), expected) << c.what;
    }
}

TEST(CoverListFind, APointWithoutAColliderIsReportedWhenFirstActive) {
    NpcScene scene;
    // Has to be listening before the build, because the report is made during the frame that the
    // build runs.
    engine::LogCapture log;
    Build(scene, {{0.0f, 10.0f, true, false, false}});
    EXPECT_TRUE(log.Contains("Cover point Cover 0 has no collider; no soldier will take it"));
}

// The designer's entries keep their order, and the active points follow in the order they were
// made. A point the designer already listed is added again, so it stands in the list twice.
TEST(CoverListRegistry, DesignerEntriesComeFirstAndActivePointsAreAddedOnce) {
    NpcScene scene;
    BraskFPS::Cover& listed = scene.CoverPoint("Listed", {5.0f, 0.0f, 0.0f});
    BraskFPS::Cover& other = scene.CoverPoint("Other", {-5.0f, 0.0f, 0.0f});
    BraskFPS::Cover& off = scene.CoverPoint("Off", {0.0f, 0.0f, 5.0f});
    // Switched off before the registry's first frame, which is when points are collected.
    off.GetObject().SetActive(false);
    auto* registry = scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
    registry->covers.emplace_back(other);
    registry->covers.emplace_back(listed);
    scene.world.Step(kFrame);
    // The registry has had its first frame by now.
    scene.CoverPoint("Late", {0.0f, 0.0f, -5.0f});
    scene.world.Step(kFrame);
    // The inactive point and the one made later are not registered.
    const std::vector<engine::Ref<BraskFPS::Cover>> expected{other, listed, listed, other};
    EXPECT_EQ(registry->covers, expected);
}

TEST(CoverListSoldiers, SoldiersJoinWhenFirstActiveAndLeaveWhenTheyDie) {
    NpcScene scene;
    scene.Player({0.0f, 0.0f, -200.0f});
    auto first = scene.Soldier({0.0f, 0.0f, 0.0f});
    auto second = scene.Soldier({5.0f, 0.0f, 0.0f});
    // A reference to the static list, so each check below reads its current state.
    auto& living = BraskFPS::CoverList::sceneActiveNPC;
    // Creating a soldier is not enough to join; that takes its first frame.
    EXPECT_TRUE(living.empty());
    scene.world.Step(kFrame);
    ASSERT_EQ(living.size(), 2u);
    EXPECT_EQ(living[0], first.soldier);
    EXPECT_EQ(living[1], second.soldier);

    first.soldier->Hit(1000.0f, nullptr);
    // Gone as soon as the hit kills, with no frame in between.
    ASSERT_EQ(living.size(), 1u);
    EXPECT_EQ(living[0], second.soldier);

    // A new registry starts the list anew; soldiers first active after that join it.
    scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
    // Emptied when the registry is added, before any frame runs.
    EXPECT_TRUE(living.empty());
    auto third = scene.Soldier({-5.0f, 0.0f, 0.0f});
    scene.world.Step(kFrame);
    // The second soldier is still alive but does not join again, so a registry has to exist before
    // the soldiers' first frame for them to stay listed.
    ASSERT_EQ(living.size(), 1u);
    EXPECT_EQ(living[0], third.soldier);
}

TEST(CoverListShotAlert, SoldiersNearerThanTheDetectionDistanceHearTheShot) {
    NpcScene scene;
    auto player = scene.Player({0.0f, 0.0f, 0.0f});
    // All three look away from the player.
    auto near = scene.Soldier({0.0f, 0.0f, 24.9f});
    auto far = scene.Soldier({0.0f, 0.0f, -25.0f}, 180.0f);
    auto gone = scene.Soldier({30.0f, 0.0f, 0.0f}, 90.0f);
    auto* registry = scene.world.CreateObject("Covers").AddComponent<BraskFPS::CoverList>();
    scene.Run(0.2f);
    ASSERT_EQ(BraskFPS::CoverList::sceneActiveNPC.size(), 3u);
    // Destroyed without dying first. The alert has to get past him, and he adds no line to the
    // log.
    scene.world.DestroyImmediate(*gone.root);

    // Started only now, so the log holds nothing but the alert's own lines.
    engine::LogCapture log;
    registry->NotifyNPCAboutShot({0.0f, 0.0f, 0.0f}, 25.0f);
    const std::vector<std::string> lines{
        "Notify npc call: Distance is: 24.9, and detection distance is: 25",
        "Notify npc call: Distance is: 25, and detection distance is: 25",
    };
    EXPECT_EQ(log.Lines(), lines);
    // The alert acts at once; no look-around is needed.
    EXPECT_TRUE(near.vision->playerDetected);
    EXPECT_TRUE(Lists(near.vision->potentialTargets, player.cameraCollider));
    EXPECT_FALSE(far.vision->playerDetected);
    EXPECT_FALSE(Lists(far.vision->potentialTargets, player.cameraCollider));

    // Heard once, a second shot adds nothing.
    registry->NotifyNPCAboutShot({0.0f, 0.0f, 0.0f}, 25.0f);
    // An alerted soldier may hear many shots, and the list must not grow with each of them.
    EXPECT_EQ(std::count(near.vision->potentialTargets->begin(), near.vision->potentialTargets->end(),
                         player.cameraCollider),
              1);
}

}  // namespace
