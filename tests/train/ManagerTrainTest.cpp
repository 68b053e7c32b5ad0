// The cab's levers: the use ray offering the use button for the lever in view, presses driving the
// locomotive through the driving panel while the player rides along, and each lever's positions
// and controls in turn.

#include "platform/kits/railway/DrivingPanel.h"
#include "platform/kits/railway/LocomotiveController.h"
#include "platform/kits/railway/Track.h"
#include "platform/ui/Slider.h"
#include "player/UseObjects.h"
#include "tests/train/TrainFixture.h"
#include "train/ManagerTrain.h"

namespace {

using railway::LocomotiveController;

constexpr engine::Vec2 kUseButton{960.0f, 200.0f};
const engine::Quat kEngineOn = engine::Euler(0.0f, 62.887f, 0.0f);
const engine::Quat kEngineOff = engine::Euler(0.0f, -24.024f, 0.0f);
const engine::Quat kDirectionMoved = engine::Euler(-91.485f, 0.0f, 90.0f);
const engine::Quat kDirectionInitial = engine::Euler(-185.608f, 0.0f, 90.0f);

// A locomotive on a straight line along +z whose deck (top at height 1.5) carries the player, the
// two levers at eye height in front of the player and a cab wall beside them; its driving panel
// has a brake slider (0 … 1, braking fully) and a throttle (-1 … 1, at half); the train manager
// offers the HUD's use button, and the use ray on the player's camera reports the levers.
struct CabScene : traintest::TrainScene {
    CabScene() {
        auto* line = world.CreateObject("Track").AddComponent<railway::Track>();
        line->points = {{0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 2000.0f}};
        cab = &Box("Locomotive", {0.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 12.0f});
        locomotive = cab->AddComponent<LocomotiveController>();
        locomotive->track = line;

        panel = world.CreateObject("Driving Panel").AddComponent<railway::DrivingPanel>();
        panel->locomotive = locomotive;
        brake = world.CreateObject("Brake").AddComponent<engine::Slider>();
        brake->SetValue(1.0f);
        throttle = world.CreateObject("Throttle").AddComponent<engine::Slider>();
        throttle->SetRange(-1.0f, 1.0f);
        throttle->SetValue(0.5f);
        panel->brakeSlider = brake;
        panel->accelerationSlider = throttle;

        rig = Player({0.0f, 1.5f, 0.0f});
        engineLever = &Lever("Engine Lever", {0.0f, 3.2f, 1.0f}, "StartEngine");
        directionLever = &Lever("Direction Lever", {0.8f, 3.2f, 0.8f}, "ChangeDirection");
        wall = &Lever("Cab Wall", {-0.8f, 3.2f, 0.8f}, "Untagged");
        stopIndicator = &world.CreateObject("Stop Indicator", hud);

        useButton = &ScreenButton("UseButton", kUseButton);
        train = cab->AddComponent<ManagerTrain>();
        train->ManagerController = panel;
        train->UseButton = &useButton->GetObject();
        train->Engine = engineLever;
        train->Directio = directionLever;
        train->IndicateurStop = stopIndicator;

        rig.camera->AddComponent<BraskFPS::UseObjects>()->TrainC = train;
        LookAt(*wall);
    }
    // A small solid box on the cab, placed in world coordinates.
    engine::Object& Lever(const std::string& name, engine::Vec3 at, const std::string& tag) {
        engine::Object& o = Box(name, at, {0.2f, 0.2f, 0.2f});
        o.SetTag(tag);
        o.SetParent(cab);
        return o;
    }
    // The player turns the view to the object and keeps it there for a few frames.
    void LookAt(const engine::Object& target, int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            rig.camera->LookAt(target.Position());
            Step();
        }
    }
    void PressUseButton() { TouchTap(kUseButton); }
    // Where the player stands on the deck.
    engine::Vec3 OnDeck() const { return cab->InverseTransformPoint(rig.body->Position()); }

    engine::Object* cab = nullptr;
    LocomotiveController* locomotive = nullptr;
    railway::DrivingPanel* panel = nullptr;
    engine::Slider* brake = nullptr;
    engine::Slider* throttle = nullptr;
    kittest::PlayerRig rig;
    engine::Object* engineLever = nullptr;
    engine::Object* directionLever = nullptr;
    engine::Object* wall = nullptr;
    engine::Object* stopIndicator = nullptr;
    engine::Button* useButton = nullptr;
    ManagerTrain* train = nullptr;
};

TEST(TrainLevers, TheLeversDriveTheTrainThroughTheUseRayWhileThePlayerRidesAlong) {
    CabScene scene;
    EXPECT_FALSE(scene.Shown(*scene.useButton)) << "a wall is no lever";
    const engine::Vec3 standing = scene.OnDeck();

    // Looking at the engine lever for a while, then one press: the engines start and the brakes
    // come off.
    scene.LookAt(*scene.engineLever, 30);
    ASSERT_TRUE(scene.Shown(*scene.useButton));
    EXPECT_EQ(scene.useButton->onClick.ListenerCount(), 1u);
    scene.PressUseButton();
    EXPECT_TRUE(scene.train->RunTrain);
    EXPECT_TRUE(scene.locomotive->enginesOn) << "one press, one toggle";
    EXPECT_FLOAT_EQ(scene.brake->Value(), 0.0f);
    EXPECT_LT(traintest::Apart(scene.engineLever->LocalRotation(), kEngineOn), 0.01f);
    EXPECT_FALSE(scene.Shown(*scene.stopIndicator));

    // At half throttle the train gathers speed towards half its top speed.
    scene.Run(4.0f);
    const float halfway = scene.locomotive->Speed();
    EXPECT_GT(halfway, 4.0f);
    EXPECT_LE(halfway, 0.5f * scene.locomotive->maxSpeed + 1e-3f);
    EXPECT_GT(scene.cab->Position().z, 10.0f);
    EXPECT_LT(engine::Distance(scene.OnDeck(), standing), 0.2f) << "the player rides along";

    // The direction lever to full throttle: faster than half speed.
    scene.LookAt(*scene.directionLever);
    scene.PressUseButton();
    EXPECT_TRUE(scene.train->ChangeDirect);
    EXPECT_FLOAT_EQ(scene.throttle->Value(), 1.0f);
    EXPECT_LT(traintest::Apart(scene.directionLever->LocalRotation(), kDirectionMoved), 0.01f);
    scene.Run(10.0f);
    const float flatOut = scene.locomotive->Speed();
    EXPECT_GT(flatOut, 0.5f * scene.locomotive->maxSpeed + 2.0f);
    EXPECT_FLOAT_EQ(scene.locomotive->acceleration, 1.0f);

    // Back to half throttle: the engines pull no more.
    scene.PressUseButton();
    EXPECT_FALSE(scene.train->ChangeDirect);
    EXPECT_FLOAT_EQ(scene.locomotive->acceleration, 0.5f);
    scene.Run(1.0f);
    EXPECT_LT(scene.locomotive->Speed(), flatOut);

    // The engine lever to off: the brakes stop the train, and the player is still on board.
    scene.LookAt(*scene.engineLever);
    scene.PressUseButton();
    EXPECT_FALSE(scene.train->RunTrain);
    EXPECT_FALSE(scene.locomotive->enginesOn);
    EXPECT_FLOAT_EQ(scene.brake->Value(), 1.0f);
    EXPECT_LT(traintest::Apart(scene.engineLever->LocalRotation(), kEngineOff), 0.01f);
    EXPECT_TRUE(scene.Shown(*scene.stopIndicator));
    scene.Run(8.0f);
    EXPECT_FLOAT_EQ(scene.locomotive->Speed(), 0.0f);
    EXPECT_LT(engine::Distance(scene.OnDeck(), standing), 0.2f);
}

TEST(TrainLevers, TheUseButtonFollowsWhatIsInView) {
    CabScene scene;
    scene.LookAt(*scene.directionLever);
    EXPECT_TRUE(scene.Shown(*scene.useButton));
    // Open sky leaves the last lever's flag up, and so the button.
    scene.rig.camera->LookAt(scene.rig.camera->Position() + engine::Vec3{0.0f, 10.0f, 0.1f});
    scene.Run(0.1f);
    EXPECT_TRUE(scene.Shown(*scene.useButton));
    scene.PressUseButton();
    EXPECT_TRUE(scene.train->ChangeDirect) << "still the direction lever's action";
    EXPECT_FALSE(scene.train->RunTrain);
    // Anything else within reach takes the button away with its action.
    scene.LookAt(*scene.wall);
    EXPECT_FALSE(scene.Shown(*scene.useButton));
    EXPECT_EQ(scene.useButton->onClick.ListenerCount(), 0u);
}

TEST(TrainLevers, EachPressMovesItsLeverAndTheControlsInTurn) {
    CabScene scene;
    const struct {
        float throttle;
        const engine::Quat& pose;
    } direction[] = {{1.0f, kDirectionMoved}, {0.5f, kDirectionInitial}, {1.0f, kDirectionMoved}};
    for (const auto& press : direction) {
        scene.train->ChangeDirection();
        EXPECT_FLOAT_EQ(scene.throttle->Value(), press.throttle);
        EXPECT_LT(traintest::Apart(scene.directionLever->LocalRotation(), press.pose), 0.01f);
    }
    const struct {
        bool engines;
        float brake;
        const engine::Quat& pose;
        bool indicator;
    } engine[] = {
        {true, 0.0f, kEngineOn, false}, {false, 1.0f, kEngineOff, true}, {true, 0.0f, kEngineOn, false}};
    for (const auto& press : engine) {
        scene.train->StartTrain();
        EXPECT_EQ(scene.locomotive->enginesOn, press.engines);
        EXPECT_FLOAT_EQ(scene.brake->Value(), press.brake);
        EXPECT_LT(traintest::Apart(scene.engineLever->LocalRotation(), press.pose), 0.01f);
        EXPECT_EQ(scene.Shown(*scene.stopIndicator), press.indicator);
    }
}

TEST(TrainLevers, AfterTheCutOffTheEngineLeverAndTheEnginesDisagree) {
    CabScene scene;
    scene.train->StartTrain();
    // The engine cut-off volume switches the engines off behind the lever's back.
    scene.locomotive->enginesOn = false;
    scene.train->StartTrain();
    EXPECT_FALSE(scene.train->RunTrain);
    EXPECT_LT(traintest::Apart(scene.engineLever->LocalRotation(), kEngineOff), 0.01f);
    EXPECT_TRUE(scene.Shown(*scene.stopIndicator));
    EXPECT_FLOAT_EQ(scene.brake->Value(), 1.0f);
    EXPECT_TRUE(scene.locomotive->enginesOn) << "the panel's toggle is relative";
}

TEST(TrainLevers, ALeverWithoutItsPartsStillTurnsOver) {
    traintest::TrainScene scene;
    auto* train = scene.world.CreateObject("Train").AddComponent<ManagerTrain>();
    train->TriggerEngine = true;
    scene.Step();
    train->StartTrain();
    train->ChangeDirection();
    scene.Step();
    EXPECT_TRUE(train->RunTrain);
    EXPECT_TRUE(train->ChangeDirect);
}

}  // namespace
