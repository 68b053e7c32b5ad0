// A character's vision in real scenes: how long the player in sight takes to be noticed at each
// distance and stance, the view cone, hearing, walls, sides, the dead, a friendly player, the choice
// of the nearest target and the look-around interval, all in game time at a fixed frame time.

#include "NpcScene.h"

#include <gtest/gtest.h>

namespace {

using npctest::Bearing;
using npctest::kFrame;
using npctest::Lists;
using npctest::NpcScene;

// One look-around interval at 50 frames a second: the first frame past 0.1 s after the last.
constexpr double kCheckPeriod = 0.12;

TEST(NPCVisionSuspicion, ThePlayerInSightIsNoticedOnceSuspicionHasRunFull) {
    const struct {
        float distance;
        bool crouching;
        double fill;  // seconds of sight until suspicion passes 3
    } cases[] = {{20.0f, false, 1.5}, {20.0f, true, 3.0}, {30.0f, true, 4.5}, {10.0f, false, 0.75}};
    for (const auto& c : cases) {
        NpcScene scene;
        auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
        auto player = scene.Player({0.0f, 0.0f, c.distance});
        scene.world.Step(kFrame);
        if (c.crouching) {
            player.controller->ToggleCrouch();
        }
        BraskFPS::NPCVision& vision = *soldier.vision;
        // The clock starts when he is first in sight, so the wait for the first look-around is not
        // counted as suspicion time.
        const double seen = scene.RunUntil([&] { return vision.seePlayer; }, 1.0f);
        ASSERT_GT(seen, 0.0) << c.distance;
        const double noticed =
            scene.RunUntil([&] { return vision.SelectBestTarget(true) == player.cameraCollider; }, 6.0f);
        ASSERT_GT(noticed, 0.0) << c.distance << " " << c.crouching;
        // Noticed at the first look-around after suspicion passed 3.
        EXPECT_GE(noticed - seen, c.fill) << c.distance << " " << c.crouching;
        // The targets change only at a look-around, so up to one whole period may pass after
        // suspicion is full; two frames are allowed for rounding.
        EXPECT_LE(noticed - seen, c.fill + kCheckPeriod + 2 * kFrame) << c.distance << " " << c.crouching;
        EXPECT_TRUE(vision.playerDetected);
        EXPECT_TRUE(Lists(vision.potentialTargets, player.cameraCollider));
        EXPECT_NEAR(vision.detectionDistanceMultiplier, 20.0f / c.distance, 0.03f);
    }
}

// Follows suspicion up, down to its floor, and then past the point of being noticed, after which
// it no longer shrinks. One wall moved in and out of the line of sight controls all of it.
TEST(NPCVisionSuspicion, SuspicionShrinksOutOfSightUntilThePlayerIsNoticed) {
    NpcScene scene;
    auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
    scene.Player({0.0f, 0.0f, 20.0f});
    BraskFPS::NPCVision& vision = *soldier.vision;
    // Too short to be noticed: at 2 a second the timer stays below 3.
    scene.Run(1.0f);
    const float grown = vision.detectionTimer;
    EXPECT_GT(grown, 1.0f);
    EXPECT_FALSE(vision.playerDetected);
    engine::Object& wall = scene.Box("Wall", {0.0f, 1.0f, 10.0f}, {4.0f, 4.0f, 0.5f});
    // Longer than one look-around period, so the loss of sight has registered and the timer is
    // already falling.
    scene.Run(0.2f);
    EXPECT_FALSE(vision.seePlayer);
    const float hidden = vision.detectionTimer;
    EXPECT_LT(hidden, grown);
    scene.Run(0.24f);
    // It falls as fast as it grew at this distance: 0.24 seconds at 2 a second is 0.48.
    EXPECT_NEAR(vision.detectionTimer, hidden - 0.48f, 1e-4f);
    scene.Run(2.0f);
    EXPECT_LE(vision.detectionTimer, 0.0f);
    // A frame takes off 0.04, and the shrinking stops once the timer is no longer above zero, so
    // it can end up to one such step below.
    EXPECT_GT(vision.detectionTimer, -2.0f * kFrame - 1e-4f);

    // Once noticed, suspicion stays where it is out of sight.
    wall.SetPosition({50.0f, 1.0f, 10.0f});
    scene.RunUntil([&] { return vision.playerDetected; }, 4.0f);
    wall.SetPosition({0.0f, 1.0f, 10.0f});
    scene.Run(0.3f);
    const float held = vision.detectionTimer;
    scene.Run(1.0f);
    EXPECT_FALSE(vision.seePlayer);
    EXPECT_FLOAT_EQ(vision.detectionTimer, held);
}

// The player's two colliders tell the senses apart: sight lists the camera collider, hearing the
// body collider. Hearing needs a player who is near, moving and upright; 8 units is near enough,
// 12 is not. The last case is in view and moving but too far to hear, so it must be noticed by
// sight alone.
TEST(NPCVisionSight, OutsideTheConeThePlayerIsOnlyHeard) {
    const struct {
        float bearing;  // degrees off the soldier's forward direction
        float distance;
        bool moving;
        bool crouching;
        bool heard;
    } cases[] = {
        {60.0f, 8.0f, true, false, true},  {60.0f, 15.0f, true, false, false},
        {180.0f, 5.0f, true, true, false}, {180.0f, 5.0f, false, false, false},
        {180.0f, 5.0f, true, false, true}, {30.0f, 12.0f, true, false, false},
    };
    for (const auto& c : cases) {
        NpcScene scene;
        auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
        auto player = scene.Player(Bearing({0.0f, 0.0f, 0.0f}, c.bearing, c.distance));
        scene.world.Step(kFrame);
        if (c.crouching) {
            player.controller->ToggleCrouch();
        }
        // Set in every case, also to false, so that no movement carries over from the case before.
        NpcScene::HoldMoveInput(c.moving);
        BraskFPS::NPCVision& vision = *soldier.vision;
        scene.world.Step(kFrame);
        // Nothing is heard before the first look-around.
        EXPECT_FALSE(vision.playerDetected) << c.bearing << " " << c.distance;
        // Ample time for sight to fill suspicion: at 12 units that takes about 0.9 seconds.
        scene.Run(5.0f);
        // The bearings used are 30 degrees inside the cone and 60 or more outside it, so 50
        // separates them.
        const bool seen = c.bearing < 50.0f;
        EXPECT_EQ(vision.seePlayer, seen) << c.bearing << " " << c.distance;
        EXPECT_EQ(Lists(vision.visibleTargets, player.bodyCollider), c.heard)
            << c.bearing << " " << c.distance;
        EXPECT_EQ(Lists(vision.potentialTargets, player.bodyCollider), c.heard)
            << c.bearing << " " << c.distance;
        EXPECT_EQ(vision.playerDetected, c.heard || seen) << c.bearing << " " << c.distance;
        if (!seen) {
            // Being heard marks the player as noticed directly and leaves suspicion at zero.
            EXPECT_FLOAT_EQ(vision.detectionTimer, 0.0f);
            EXPECT_FALSE(Lists(vision.visibleTargets, player.cameraCollider));
        }
    }
}

TEST(NPCVisionSight, OnceNoticedThePlayerIsATargetAgainAtTheFirstLookAroundBackInSight) {
    NpcScene scene;
    auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
    auto player = scene.Player({0.0f, 0.0f, 15.0f});
    engine::Object& wall = scene.Box("Wall", {0.0f, 1.5f, 7.0f}, {4.0f, 3.0f, 0.5f});
    BraskFPS::NPCVision& vision = *soldier.vision;
    // Long enough to be noticed many times over if the wall did not block sight.
    scene.Run(5.0f);
    EXPECT_FALSE(vision.seePlayer);
    EXPECT_EQ(vision.SelectBestTarget(true), nullptr);

    wall.SetPosition({40.0f, 1.5f, 7.0f});
    // The first time he has to fill suspicion, about 1.1 seconds at 15 units.
    ASSERT_GT(scene.RunUntil([&] { return vision.SelectBestTarget(true) == player.cameraCollider; }, 4.0f),
              0.0);
    wall.SetPosition({0.0f, 1.5f, 7.0f});
    scene.Run(0.3f);
    // Out of sight he stops being a target, but the soldier still remembers having noticed him.
    EXPECT_EQ(vision.SelectBestTarget(true), nullptr);
    EXPECT_FALSE(vision.seePlayer);

    wall.SetPosition({40.0f, 1.5f, 7.0f});
    const double moved = scene.world.GetTime().time;
    const double back =
        scene.RunUntil([&] { return vision.SelectBestTarget(true) == player.cameraCollider; }, 2.0f);
    ASSERT_GT(back, 0.0);
    // One period and a frame, far less than the first 1.1 seconds, which shows that suspicion was
    // not filled again.
    EXPECT_LE(back - moved, kCheckPeriod + kFrame);
}

// Characters need no suspicion: the first look-around that sees one of the target side lists it.
// The cases fail in turn for the wrong side, for standing outside the cone and for a wall in
// between.
TEST(NPCVisionSight, CharactersOfTheTargetSideInViewBecomeTargets) {
    const struct {
        int otherSide;
        float bearing;
        bool walled;
        bool target;
    } cases[] = {
        {2, 0.0f, false, true}, {1, 0.0f, false, false}, {2, 70.0f, false, false}, {2, 0.0f, true, false}};
    for (const auto& c : cases) {
        NpcScene scene;
        // Far behind the watcher, so that the player does not become a target himself.
        scene.Player({0.0f, 0.0f, -60.0f});
        auto watcher = scene.Watcher({0.0f, 0.0f, 0.0f});
        watcher.vision->targetFraction = 2;
        auto other = scene.Soldier(Bearing({0.0f, 0.0f, 0.0f}, c.bearing, 10.0f), 180.0f, c.otherSide);
        if (c.walled) {
            scene.Box("Wall", {0.0f, 1.5f, 5.0f}, {4.0f, 3.0f, 0.5f});
        }
        // Covers the first look-around at 0.12 seconds.
        scene.Run(0.2f);
        EXPECT_EQ(Lists(watcher.vision->visibleTargets, other.standing), c.target)
            << c.otherSide << " " << c.bearing;
        EXPECT_EQ(Lists(watcher.vision->potentialTargets, other.standing), c.target) << c.otherSide;
        EXPECT_EQ(watcher.vision->SelectBestTarget(true), c.target ? other.standing : nullptr) << c.otherSide;
    }
}

TEST(NPCVisionSight, TheDeadAreNoTargetsFromTheNextLookAround) {
    NpcScene scene;
    scene.Player({0.0f, 0.0f, -60.0f});
    auto watcher = scene.Watcher({0.0f, 0.0f, 0.0f});
    watcher.vision->targetFraction = 2;
    auto victim = scene.Soldier({-2.0f, 0.0f, 10.0f}, 180.0f, 2);
    // A body left standing on the "Dead" layer, its collider still on.
    auto corpse = scene.Soldier({2.0f, 0.0f, 10.0f}, 180.0f, 2);
    // The layer alone has to rule the body out, since nothing has killed this soldier.
    corpse.root->SetLayer(engine::Layers::kDead);
    BraskFPS::NPCVision& vision = *watcher.vision;
    scene.Run(0.2f);
    ASSERT_TRUE(Lists(vision.visibleTargets, victim.standing));
    EXPECT_FALSE(Lists(vision.visibleTargets, corpse.standing));
    EXPECT_FALSE(Lists(vision.potentialTargets, corpse.standing));

    // Killed between two look-arounds: still listed until the next one.
    const float last = vision.timer;
    victim.soldier->Hit(1000.0f, nullptr);
    ASSERT_TRUE(victim.soldier->IsDead());
    // Choosing a target works from the list and does not ask whether the character is alive.
    EXPECT_EQ(vision.SelectBestTarget(true), victim.standing);
    scene.RunUntil([&] { return vision.timer != last; }, 1.0f);
    EXPECT_FALSE(Lists(vision.visibleTargets, victim.standing));
    EXPECT_FALSE(Lists(vision.potentialTargets, victim.standing));
    EXPECT_EQ(vision.SelectBestTarget(true), nullptr);
}

TEST(NPCVisionSight, AFriendlyPlayerIsNeverSeenButStillHeard) {
    NpcScene scene;
    auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
    auto player = scene.Player({0.0f, 0.0f, 8.0f});
    BraskFPS::NPCVision& vision = *soldier.vision;
    vision.playerIsFriendly = true;
    // Set by hand so that missing suspicion cannot be the reason he is not seen; an unfriendly
    // player in this state would be a target at the first look-around.
    vision.playerDetected = true;
    scene.Run(3.0f);
    EXPECT_FALSE(vision.seePlayer);
    EXPECT_FALSE(Lists(vision.visibleTargets, player.cameraCollider));
    EXPECT_EQ(vision.SelectBestTarget(true), nullptr);

    NpcScene::HoldMoveInput(true);
    // One frame is enough although look-arounds are six frames apart, so hearing does not wait for
    // them.
    scene.world.Step(kFrame);
    EXPECT_EQ(vision.SelectBestTarget(true), player.bodyCollider);
    NpcScene::HoldMoveInput(false);
    // Once he stands still, the next look-around drops him.
    scene.Run(0.2f);
    EXPECT_EQ(vision.SelectBestTarget(true), nullptr);
    // A shot lists him at once, even standing still and friendly.
    vision.TriggerPlayerShotVisibility();
    EXPECT_EQ(vision.SelectBestTarget(true), player.bodyCollider);
}

TEST(NPCVisionSight, ADeadPlayerIsDroppedFromTheTargetsEveryFrame) {
    NpcScene scene;
    auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
    auto player = scene.Player({0.0f, 0.0f, 10.0f});
    BraskFPS::NPCVision& vision = *soldier.vision;
    // Skips the suspicion phase so that he is a target within a few frames.
    vision.playerDetected = true;
    scene.Run(0.3f);
    ASSERT_EQ(vision.SelectBestTarget(true), player.cameraCollider);
    player.stats->ApplyDamage(100);
    scene.Run(0.3f);
    ASSERT_TRUE(shooter::PlayerStats::isPlayerDead);
    // Twenty frames span several look-arounds, so most of these frames fall between two of them.
    // The player is put back before each frame, and that same frame has to remove him.
    for (int frame = 0; frame < 20; ++frame) {
        vision.potentialTargets->emplace_back(player.cameraCollider);
        scene.world.Step(kFrame);
        EXPECT_FALSE(Lists(vision.potentialTargets, player.cameraCollider)) << frame;
        EXPECT_FALSE(Lists(vision.visibleTargets, player.cameraCollider)) << frame;
    }
    // Death affects the target lists only; the dead player still counts as in sight.
    EXPECT_TRUE(vision.seePlayer);
}

// Reach ends just short of 100 units: 99.9 is taken and 100 is not. Of two equally near targets
// the first listed wins. A destroyed entry ends the search, so a nearer target after it is not
// considered: 5, destroyed, 3 gives the one at 5, and destroyed, 5 gives none.
TEST(NPCVisionTargets, TheNearestListedTargetWithinReachIsChosen) {
    const struct {
        std::vector<float> distances;  // negative: a target destroyed since it was listed
        int chosen;                    // index, or -1 for none
    } cases[] = {{{12.0f, 8.0f}, 1}, {{120.0f}, -1},      {{8.0f, 8.0f}, 0},        {{100.0f}, -1},
                 {{99.9f}, 0},       {{-1.0f, 5.0f}, -1}, {{5.0f, -1.0f, 3.0f}, 0}, {{}, -1}};
    for (const auto& c : cases) {
        NpcScene scene;
        scene.Player({0.0f, 0.0f, -300.0f});
        auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
        // A single frame is less than the look-around interval, so no list exists yet.
        scene.world.Step(kFrame);
        BraskFPS::NPCVision& vision = *soldier.vision;
        ASSERT_FALSE(vision.visibleTargets.has_value());
        EXPECT_EQ(vision.SelectBestTarget(true), nullptr) << "before the first look-around";
        // Creates the list by hand, leaving its contents entirely to the case.
        vision.visibleTargets.emplace();
        std::vector<engine::Collider*> listed;
        for (float d : c.distances) {
            engine::Object& o =
                scene.Box("Target", {0.0f, npctest::kEyeHeight, std::abs(d)}, engine::Vec3{0.2f});
            auto* collider = o.GetComponent<engine::Collider>();
            vision.visibleTargets->emplace_back(collider);
            listed.push_back(collider);
            // Destroyed only after it was listed, which leaves a dead entry in the middle of the
            // search.
            if (d < 0.0f) {
                scene.world.DestroyImmediate(o);
            }
        }
        const engine::Collider* expected =
            c.chosen < 0 ? nullptr : listed[static_cast<std::size_t>(c.chosen)];
        // With a visible list present, both forms of the choice give the same answer.
        EXPECT_EQ(vision.SelectBestTarget(true), expected) << c.distances.size();
        EXPECT_EQ(vision.SelectBestTarget(false), expected) << c.distances.size();
    }
}

// The argument decides whether the choice is limited to visible targets. While no visible list
// exists, the limited form finds nothing and the other falls back on the potential targets.
TEST(NPCVisionTargets, BeforeAnyLookAroundOnlyTheUnrestrictedChoiceReadsThePotentialTargets) {
    NpcScene scene;
    scene.Player({0.0f, 0.0f, -300.0f});
    auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
    scene.world.Step(kFrame);
    BraskFPS::NPCVision& vision = *soldier.vision;
    engine::Collider* near =
        scene.Box("Near", {0.0f, 0.0f, 4.0f}, engine::Vec3{0.2f}).GetComponent<engine::Collider>();
    vision.potentialTargets.emplace();
    vision.potentialTargets->emplace_back(near);
    EXPECT_EQ(vision.SelectBestTarget(true), nullptr);
    EXPECT_EQ(vision.SelectBestTarget(false), near);
}

// The interval must be exceeded, not just reached: with frames of 0.02 the one at 0.10 does not
// count and the one at 0.12 does. The next interval starts from that frame, so the checks come at
// 0.12, 0.24 and 0.36 and not at multiples of 0.1.
TEST(NPCVisionTiming, LookArroundsComeAtTheFirstFrameAfterTheIntervalInGameTime) {
    const struct {
        float interval;
        std::vector<float> checks;
    } cases[] = {{0.1f, {0.12f, 0.24f, 0.36f}}, {0.5f, {0.52f, 1.04f, 1.56f}}};
    for (const auto& c : cases) {
        NpcScene scene;
        scene.Player({0.0f, 0.0f, -300.0f});
        auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
        soldier.vision->visibilityCheckInterval = c.interval;
        std::vector<float> seen;
        while (seen.size() < c.checks.size()) {
            const float before = soldier.vision->timer;
            scene.world.Step(kFrame);
            // Collects the time of each look-around by watching for a change across a single
            // frame.
            if (soldier.vision->timer != before) {
                seen.push_back(soldier.vision->timer);
            }
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.checks[i], 1e-4f) << c.interval << " " << i;
        }
        // With the game paused nothing is looked at and suspicion stands still.
        scene.world.SetTimeScale(0.0f);
        const float last = soldier.vision->timer;
        // A hundred frames would be two seconds of game time at normal speed, several intervals
        // long.
        scene.world.Run(100, kFrame);
        EXPECT_EQ(soldier.vision->timer, last);
    }
}

TEST(NPCVisionHearing, AShotIsHeardFromNearerThan80Units) {
    const struct {
        float distance;
        bool heard;
    } cases[] = {{79.0f, true}, {81.0f, false}};
    for (const auto& c : cases) {
        NpcScene scene;
        // Turned away from the player, so that only hearing can find him.
        auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f}, 180.0f);
        auto player = scene.Player({0.0f, 1.0f - npctest::kEyeHeight + 0.6f, c.distance});
        // The first look-around has to be over before the shot, as the heard player is expected in
        // the visible list it creates.
        scene.Run(0.2f);
        engine::Signal shot;
        // Bound by name as text, so the string must match the name the method is known by.
        shot.AddListener(soldier.vision, "TriggerPlayerShotVisibility");
        shot.Invoke();
        // Read straight after the shot with no frame in between, so the listener itself must have
        // done the work.
        EXPECT_EQ(soldier.vision->playerDetected, c.heard) << c.distance;
        EXPECT_EQ(soldier.vision->SelectBestTarget(true), c.heard ? player.bodyCollider : nullptr)
            << c.distance;
        EXPECT_EQ(Lists(soldier.vision->visibleTargets, player.bodyCollider), c.heard) << c.distance;
    }
}

}  // namespace
