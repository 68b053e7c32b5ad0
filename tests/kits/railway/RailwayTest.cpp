// The railway kit: the driving panel's copy rule, the locomotive's speed following its inputs, the
// train on its track with its wagons and buffer stops, riders carried, and keyboard driving.

#include "platform/kits/railway/DrivingPanel.h"
#include "platform/kits/railway/LocomotiveController.h"
#include "platform/kits/railway/Track.h"
#include "platform/kits/railway/TrainPlayerInput.h"
#include "platform/ui/Slider.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using railway::DrivingPanel;
using railway::LocomotiveController;

class RailwayTest : public ::testing::Test {
  protected:
    RailwayTest() {
        locomotive = scene.world.CreateObject("Locomotive").AddComponent<LocomotiveController>();
        locomotive->rollingResistance = 0.0f;
    }
    engine::Slider* MakeSlider(const char* name, float min, float value) {
        auto* slider = scene.world.CreateObject(name).AddComponent<engine::Slider>();
        slider->SetRange(min, 1.0f);
        slider->SetValue(value);
        return slider;
    }
    DrivingPanel* Panel() {
        auto* panel = scene.world.CreateObject("Panel").AddComponent<DrivingPanel>();
        panel->locomotive = locomotive;
        panel->brakeSlider = MakeSlider("Brake", 0.0f, 0.3f);
        panel->accelerationSlider = MakeSlider("Throttle", -1.0f, 0.8f);
        return panel;
    }
    railway::Track* Line(std::vector<engine::Vec3> points) {
        auto* track = scene.world.CreateObject("Track").AddComponent<railway::Track>();
        track->points = std::move(points);
        locomotive->track = track;
        return track;
    }
    void Drive(float acceleration) {
        locomotive->enginesOn = true;
        locomotive->brake = 0.0f;
        locomotive->acceleration = acceleration;
    }

    kittest::KitScene scene;
    LocomotiveController* locomotive = nullptr;
};

TEST_F(RailwayTest, ThePanelCopiesItsSlidersUnlessThePlayerInputDrives) {
    enum class Keys { None, Disabled, Enabled };
    const struct {
        Keys keys;
        bool automatic;
        float brake;         // the locomotive's brake after two frames
        float acceleration;  // and its acceleration input
        float brakeSlider;   // what the brake slider shows then
    } cases[] = {
        {Keys::None, false, 0.3f, 0.8f, 0.3f},
        {Keys::Disabled, false, 0.3f, 0.8f, 0.3f},
        // The keys drive: no brake key held releases the brakes, the throttle stays where it was.
        {Keys::Enabled, false, 0.0f, 0.0f, 0.0f},
        // Automatic brakes: engines off means full braking, and the slider shows it.
        {Keys::None, true, 1.0f, 0.8f, 1.0f},
    };
    for (const auto& c : cases) {
        kittest::KitScene fresh;
        auto* train = fresh.world.CreateObject("Locomotive").AddComponent<LocomotiveController>();
        train->brake = 0.5f;
        if (c.keys != Keys::None) {
            train->GetObject().AddComponent<railway::TrainPlayerInput>()->SetEnabled(c.keys == Keys::Enabled);
        }
        auto* panel = fresh.world.CreateObject("Panel").AddComponent<DrivingPanel>();
        panel->locomotive = train;
        panel->automaticBrakes = c.automatic;
        auto* brake = fresh.world.CreateObject("Brake").AddComponent<engine::Slider>();
        brake->SetValue(0.3f);
        auto* throttle = fresh.world.CreateObject("Throttle").AddComponent<engine::Slider>();
        throttle->SetRange(-1.0f, 1.0f);
        throttle->SetValue(0.8f);
        panel->brakeSlider = brake;
        panel->accelerationSlider = throttle;
        fresh.world.Run(2, kittest::kFrame);
        EXPECT_FLOAT_EQ(train->brake, c.brake) << static_cast<int>(c.keys) << c.automatic;
        EXPECT_FLOAT_EQ(train->acceleration, c.acceleration) << static_cast<int>(c.keys) << c.automatic;
        EXPECT_FLOAT_EQ(brake->Value(), c.brakeSlider) << static_cast<int>(c.keys) << c.automatic;
    }
}

TEST_F(RailwayTest, TheEngineToggleSwitchesTheEnginesEachWay) {
    DrivingPanel* panel = Panel();
    panel->ToggleEngine();
    EXPECT_TRUE(locomotive->enginesOn);
    panel->CallOperation("ToggleEngine");
    EXPECT_FALSE(locomotive->enginesOn);
}

TEST_F(RailwayTest, TheSpeedFollowsThrottleBrakesAndEngines) {
    locomotive->maxSpeed = 20.0f;
    locomotive->accelerationRate = 2.0f;
    locomotive->brakingRate = 4.0f;
    // Half throttle aims at 10: 2 per second squared gets there in 5 s and holds it.
    Drive(0.5f);
    scene.Run(2.5f);
    EXPECT_NEAR(locomotive->Speed(), 5.0f, 0.05f);
    scene.Run(5.0f);
    EXPECT_FLOAT_EQ(locomotive->Speed(), 10.0f);
    // Without a track it runs along its own forward axis: 25 while speeding up, 25 more at 10.
    EXPECT_NEAR(locomotive->GetObject().Position().z, 50.0f, 0.3f);

    // With the engines off, full brakes take 4 per second squared off.
    locomotive->enginesOn = false;
    locomotive->brake = 1.0f;
    scene.Run(1.0f);
    EXPECT_NEAR(locomotive->Speed(), 6.0f, 0.05f);
    scene.Run(2.0f);
    EXPECT_EQ(locomotive->Speed(), 0.0f);

    // A negative throttle drives in reverse.
    Drive(-0.25f);
    scene.Run(5.0f);
    EXPECT_FLOAT_EQ(locomotive->Speed(), -5.0f);
}

TEST_F(RailwayTest, AutomaticBrakesHoldTheAimedSpeedAndStopTheTrain) {
    locomotive->automaticBrakes = true;
    Drive(1.0f);
    scene.Run(20.0f);
    EXPECT_NEAR(locomotive->Speed(), locomotive->maxSpeed, 0.05f);
    EXPECT_FLOAT_EQ(locomotive->brake, 0.0f);
    // Throttle back: the brakes bring it down to the new aim and let go.
    locomotive->acceleration = 0.25f;
    scene.Run(10.0f);
    EXPECT_NEAR(locomotive->Speed(), 5.0f, 0.1f);
    locomotive->enginesOn = false;
    scene.Run(3.0f);
    EXPECT_EQ(locomotive->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(locomotive->brake, 1.0f);
}

TEST_F(RailwayTest, TheTrainRunsAlongItsTrackWithItsWagonsAndStopsAtTheBuffers) {
    // Straight ahead for 50, then left for 50.
    Line({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 50.0f}, {-50.0f, 0.0f, 50.0f}});
    locomotive->GetObject().SetPosition({0.0f, 0.0f, 20.0f});
    engine::Object& wagon = scene.world.CreateObject("Wagon");
    wagon.SetPosition({0.3f, 0.0f, 8.0f});  // a little off the rails: it is put on them
    locomotive->wagons.emplace_back(&wagon);
    scene.world.Step(kittest::kFrame);
    EXPECT_FLOAT_EQ(locomotive->DistanceAlongTrack(), 20.0f);
    EXPECT_NEAR(engine::Distance(wagon.Position(), {0.0f, 0.0f, 8.0f}), 0.0f, 1e-4f);

    locomotive->maxSpeed = 10.0f;
    locomotive->accelerationRate = 100.0f;
    Drive(1.0f);
    scene.Run(4.0f);
    // About 60 along, round the corner: the locomotive is d − 50 to the left of it and faces left,
    // the wagon 12 behind, still on the first leg.
    const float d = locomotive->DistanceAlongTrack();
    EXPECT_NEAR(d, 60.0f, 0.6f);
    const engine::Vec3 head = locomotive->GetObject().Position();
    EXPECT_NEAR(head.x, 50.0f - d, 1e-3f);
    EXPECT_NEAR(head.z, 50.0f, 1e-3f);
    EXPECT_NEAR(engine::Distance(locomotive->GetObject().Forward(), {-1.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(wagon.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(wagon.Position().z, d - 12.0f, 1e-3f);

    scene.Run(10.0f);
    EXPECT_FLOAT_EQ(locomotive->DistanceAlongTrack(), 100.0f);
    EXPECT_EQ(locomotive->Speed(), 0.0f);

    // In reverse the wagon meets the far buffer first: the locomotive stops 12 from the start.
    Drive(-1.0f);
    scene.Run(15.0f);
    EXPECT_FLOAT_EQ(locomotive->DistanceAlongTrack(), 12.0f);
    EXPECT_NEAR(wagon.Position().z, 0.0f, 1e-3f);
}

TEST_F(RailwayTest, WhateverStandsOnTheTrainRidesWithItAndTheGroundStays) {
    scene.Floor({400.0f, 1.0f, 400.0f});
    // A wagon deck 1 high, its top at 1.5; the locomotive pulls it from 12 ahead.
    engine::Object& wagon = scene.world.CreateObject("Wagon");
    engine::Object& deck = scene.world.CreateObject("Deck", &wagon);
    deck.SetLocalPosition({0.0f, 1.0f, 0.0f});
    deck.AddComponent<engine::BoxCollider>()->size = {3.0f, 1.0f, 10.0f};
    locomotive->GetObject().SetPosition({0.0f, 0.0f, 12.0f});
    locomotive->wagons.emplace_back(&wagon);
    kittest::PlayerRig player = scene.Player({0.0f, 1.5f, 2.0f});
    engine::Object& crate = scene.Box("Crate", {0.5f, 2.0f, -2.0f}, {1.0f, 1.0f, 1.0f});
    crate.AddComponent<engine::Rigidbody>();
    engine::Object& bystander = scene.Box("Bystander", {5.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    bystander.AddComponent<engine::Rigidbody>();
    scene.Run(0.5f);

    const engine::Vec3 playerStart = player.body->Position();
    const engine::Vec3 crateStart = crate.Position();
    locomotive->maxSpeed = 5.0f;
    locomotive->accelerationRate = 2.5f;
    Drive(1.0f);
    scene.Run(4.0f);
    const float travelled = wagon.Position().z;
    EXPECT_GT(travelled, 10.0f);
    // Same place on the deck, still standing on it.
    EXPECT_NEAR(player.body->Position().z - playerStart.z, travelled, 0.1f);
    EXPECT_NEAR(player.body->Position().y, playerStart.y, 0.05f);
    EXPECT_NEAR(crate.Position().z - crateStart.z, travelled, 0.1f);
    EXPECT_NEAR(bystander.Position().z, 0.0f, 0.05f);
}

TEST_F(RailwayTest, TheDefaultKeysDriveTheLocomotive) {
    auto* keys = locomotive->GetObject().AddComponent<railway::TrainPlayerInput>();
    int honks = 0;
    locomotive->onHonk.AddListener([&] { ++honks; });
    engine::Input& input = scene.GetInput();
    const auto tap = [&](engine::KeyCode key) {
        input.PressKey(key);
        scene.world.Step(kittest::kFrame);
        input.ReleaseKey(key);
        scene.world.Step(kittest::kFrame);
    };
    tap(engine::KeyCode::E);
    EXPECT_TRUE(locomotive->enginesOn);
    EXPECT_FLOAT_EQ(locomotive->brake, 0.0f);
    input.PressKey(engine::KeyCode::W);
    scene.Run(1.0f);
    input.ReleaseKey(engine::KeyCode::W);
    EXPECT_NEAR(locomotive->acceleration, keys->throttleRate * 1.0f, 0.02f);
    EXPECT_GT(locomotive->Speed(), 0.0f);

    input.PressKey(engine::KeyCode::Space);
    scene.world.Step(kittest::kFrame);
    EXPECT_FLOAT_EQ(locomotive->brake, 1.0f);
    input.ReleaseKey(engine::KeyCode::Space);
    tap(engine::KeyCode::LeftControl);
    EXPECT_TRUE(locomotive->emergencyBrakes);
    tap(engine::KeyCode::PageUp);
    EXPECT_FLOAT_EQ(locomotive->maxSpeed, 25.0f);
    tap(engine::KeyCode::H);
    tap(engine::KeyCode::Alpha3);
    EXPECT_EQ(honks, 1);
    EXPECT_TRUE(locomotive->doorsOpen[2]);

    // Bindings of the designer's own replace the defaults.
    auto settings = std::make_shared<railway::TrainInputSettings>();
    settings->toggleEngine = engine::KeyCode::K;
    keys->inputSettings = settings;
    tap(engine::KeyCode::E);
    EXPECT_TRUE(locomotive->enginesOn);
    tap(engine::KeyCode::K);
    EXPECT_FALSE(locomotive->enginesOn);
}

}  // namespace
