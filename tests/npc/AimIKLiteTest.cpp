// The aiming solver against geometry: the share of the correction each bone takes, what leaves the
// chain alone, and how close the aim ray passes to the target after a frame's passes.

#include "NpcScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using npctest::kFrame;
using npctest::NpcScene;

// Degrees between the object's forward direction and +z.
float Yaw(const engine::Object& o) { return engine::Angle(o.Forward(), engine::Vectors::forward); }

// Distance from `point` to the ray from `origin` along `direction` (unit length).
float MissDistance(engine::Vec3 origin, engine::Vec3 direction, engine::Vec3 point) {
    const engine::Vec3 toPoint = point - origin;
    const float along = engine::Dot(toPoint, direction);
    return along < 0.0f ? engine::Length(toPoint) : engine::Length(toPoint - direction * along);
}

struct StackedChain {
    explicit StackedChain(NpcScene& scene) {
        engine::Object* parent = &scene.world.CreateObject("Hips");
        for (int i = 0; i < 3; ++i) {
            engine::Object& bone = scene.world.CreateObject("Bone", parent);
            bones.push_back(&bone);
            parent = &bone;
        }
        gun = &scene.world.CreateObject("Gun", parent);
        target = &scene.world.CreateObject("Target");
        aim = scene.world.CreateObject("Aim").AddComponent<AimIKLite>();
        for (engine::Object* b : bones) {
            aim->bones.emplace_back(b);
        }
        aim->aimTransform = gun;
        aim->target = target;
    }
    std::vector<engine::Object*> bones;
    engine::Object* gun = nullptr;
    engine::Object* target = nullptr;
    AimIKLite* aim = nullptr;
};

TEST(AimIKLiteShares, EachBoneTakesItsShareOfWhatRemains) {
    // A quarter turn with the bones and the gun at one point: the first bone turns a third of it (30
    // degrees), the second two thirds of the remaining 60 (to 70), the last the remaining 20; later
    // passes find nothing left to correct.
    for (int iterations : {1, 4}) {
        NpcScene scene;
        StackedChain chain(scene);
        chain.aim->iterations = iterations;
        chain.target->SetPosition({10.0f, 0.0f, 0.0f});
        scene.world.Step(kFrame);
        EXPECT_NEAR(Yaw(*chain.bones[0]), 30.0f, 0.01f) << iterations;
        EXPECT_NEAR(Yaw(*chain.bones[1]), 70.0f, 0.01f) << iterations;
        EXPECT_NEAR(Yaw(*chain.bones[2]), 90.0f, 0.01f) << iterations;
        EXPECT_NEAR(engine::Angle(chain.bones[1]->LocalRotation(), engine::kIdentity), 40.0f, 0.01f);
        EXPECT_NEAR(engine::Angle(chain.bones[2]->LocalRotation(), engine::kIdentity), 20.0f, 0.01f);
    }
}

TEST(AimIKLiteShares, NothingToDoLeavesTheChainAlone) {
    const struct {
        const char* what;
        engine::Vec3 target;
        int iterations;
        bool hasTarget;
    } cases[] = {{"target on the axis", {0.0f, 0.0f, 10.0f}, 4, true},
                 {"no passes", {10.0f, 0.0f, 0.0f}, 0, true},
                 {"no target", {10.0f, 0.0f, 0.0f}, 4, false}};
    for (const auto& c : cases) {
        NpcScene scene;
        StackedChain chain(scene);
        chain.aim->iterations = c.iterations;
        chain.target->SetPosition(c.target);
        if (!c.hasTarget) {
            chain.aim->target = nullptr;
        }
        scene.world.Run(5, kFrame);
        for (const engine::Object* bone : chain.bones) {
            EXPECT_LT(engine::Angle(bone->LocalRotation(), engine::kIdentity), 1e-3f) << c.what;
        }
    }
}

TEST(AimIKLiteGeometry, AfterAFramesPassesTheAimRayPassesThroughTheTarget) {
    // A soldier's spine, shoulder and arm with the rifle held off the chain's pivots: the aim ray
    // passes within 1 cm of the target wherever it stands around the soldier's front.
    constexpr float kTolerance = 0.01f;
    const engine::Vec3 targets[] = {{0.0f, 1.7f, 20.0f}, {8.0f, 1.0f, 6.0f},   {-10.0f, 4.0f, 10.0f},
                                    {3.0f, 0.0f, 4.0f},  {-15.0f, 1.5f, 2.0f}, {0.5f, 1.3f, 30.0f}};
    for (const engine::Vec3& at : targets) {
        NpcScene scene;
        auto soldier = scene.Soldier({0.0f, 0.0f, 0.0f}, 0.0f, 1, false);
        soldier.soldier->SetEnabled(false);
        engine::Object& target = scene.world.CreateObject("Target");
        target.SetPosition(at);
        soldier.aim->target = &target;
        const float before = MissDistance(soldier.rifle->Position(), soldier.rifle->Forward(), at);
        scene.world.Step(kFrame);
        const float after = MissDistance(soldier.rifle->Position(), soldier.rifle->Forward(), at);
        EXPECT_GT(before, 0.1f) << at.x << " " << at.y << " " << at.z;
        EXPECT_LT(after, kTolerance) << at.x << " " << at.y << " " << at.z;
    }
}

TEST(AimIKLiteGeometry, TheAimFollowsAMovingTargetFrameByFrame) {
    NpcScene scene;
    auto soldier = scene.Soldier({0.0f, 0.0f, 0.0f}, 0.0f, 1, false);
    soldier.soldier->SetEnabled(false);
    engine::Object& target = scene.world.CreateObject("Target");
    soldier.aim->target = &target;
    for (int frame = 0; frame < 50; ++frame) {
        const engine::Vec3 at = npctest::Bearing({0.0f, 1.5f, 0.0f}, -40.0f + 1.6f * frame, 12.0f);
        target.SetPosition(at);
        scene.world.Step(kFrame);
        EXPECT_LT(MissDistance(soldier.rifle->Position(), soldier.rifle->Forward(), at), 0.01f) << frame;
    }
}

}  // namespace
