// The detection meter: it empties at one unit a second, shows a third of its amount, and follows the
// most suspicious character that has not yet noticed the player.

#include "NpcScene.h"
#include "npc/VisionUI.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using BraskFPS::VisionUI;
using npctest::kFrame;
using npctest::NpcScene;

struct Meter {
    explicit Meter(NpcScene& scene) {
        engine::Object& hud = scene.world.CreateObject("Detection Meter");
        bar = scene.world.CreateObject("Bar", &hud).AddComponent<engine::Image>();
        eye = scene.world.CreateObject("Eye", &hud).AddComponent<engine::Image>();
        ui = hud.AddComponent<VisionUI>();
        ui->image = bar;
        ui->eye = eye;
    }
    engine::Image* bar = nullptr;
    engine::Image* eye = nullptr;
    VisionUI* ui = nullptr;
};

TEST(VisionUIMeter, ALeftAloneMeterEmptiesAtOneUnitASecond) {
    NpcScene scene;
    Meter meter(scene);
    VisionUI::visionAmount = 1.5f;
    scene.world.Step(kFrame);
    EXPECT_NEAR(meter.bar->FillAmount(), (1.5f - kFrame) * 0.33f, 1e-4f);
    EXPECT_NEAR(meter.eye->color.a, (1.5f - kFrame) * 0.33f, 1e-4f);
    EXPECT_EQ(meter.eye->color.r, 1.0f);
    scene.world.Run(73, kFrame);
    EXPECT_GT(VisionUI::visionAmount, 0.0f);
    scene.world.Step(kFrame);
    // Empty after 1.5 s, up to the float sum of the frame times.
    EXPECT_NEAR(VisionUI::visionAmount, 0.0f, 1e-4f);
    scene.world.Run(2, kFrame);
    // Then at most a frame below zero, where it stays.
    const float rest = VisionUI::visionAmount;
    EXPECT_LE(rest, 0.0f);
    EXPECT_GT(rest, -kFrame - 1e-4f);
    scene.world.Run(10, kFrame);
    EXPECT_EQ(VisionUI::visionAmount, rest);
    EXPECT_EQ(meter.bar->FillAmount(), 0.0f);
    EXPECT_EQ(meter.eye->color.a, 0.0f);
}

TEST(VisionUIMeter, TheMeterFollowsTheMostSuspiciousCharacterNotYetAware) {
    NpcScene scene;
    scene.Player({0.0f, 0.0f, -60.0f});
    auto calm = scene.Watcher({-5.0f, 0.0f, 0.0f});
    auto wary = scene.Watcher({5.0f, 0.0f, 0.0f});
    Meter meter(scene);
    // Suspicion held steady at 1.0 and 2.5 (out of sight it would shrink by itself).
    const auto hold = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
            calm.vision->detectionTimer = 1.0f;
            wary.vision->detectionTimer = 2.5f;
            scene.world.Step(kFrame);
        }
    };
    hold(1.0f);
    EXPECT_NEAR(VisionUI::visionAmount, 2.5f, 0.1f);
    EXPECT_NEAR(meter.bar->FillAmount(), 2.5f * 0.33f, 0.04f);

    wary.vision->playerDetected = true;
    hold(1.0f);
    EXPECT_NEAR(VisionUI::visionAmount, 1.5f, 0.1f);
    hold(2.0f);
    EXPECT_NEAR(VisionUI::visionAmount, 1.0f, 0.1f);
}

TEST(VisionUIMeter, ACharacterSeeingThePlayerFillsTheMeterUntilItNoticesThePlayer) {
    NpcScene scene;
    auto soldier = scene.Watcher({0.0f, 0.0f, 0.0f});
    scene.Player({0.0f, 0.0f, 20.0f});
    Meter meter(scene);
    scene.Run(1.0f);
    EXPECT_NEAR(VisionUI::visionAmount, soldier.vision->detectionTimer, 2 * kFrame);
    EXPECT_GT(VisionUI::visionAmount, 1.0f);
    scene.RunUntil([&] { return soldier.vision->playerDetected; }, 2.0f);
    EXPECT_NEAR(meter.bar->FillAmount(), 0.99f, 0.04f);
    const float full = VisionUI::visionAmount;
    scene.Run(1.0f);
    EXPECT_NEAR(VisionUI::visionAmount, full - 1.0f, 0.05f);
}

}  // namespace
