// The HUD's small parts: the crosshair spread on a shot, the timed action countdown a consumable
// starts, the fading message, the F1 message switch, the start-up items and the equipment probe.

#include "platform/kits/shooter/Consumable.h"
#include "platform/kits/shooter/PlayerController.h"
#include "player/ActionWait.h"
#include "player/AddItemsOnStart.h"
#include "player/FadeMessage.h"
#include "player/HideMessage.h"
#include "player/ReticleAnimation.h"
#include "player/TestEquipmentCallback.h"
#include "tests/player/EquipFixture.h"

#include <algorithm>

namespace {

using engine::KeyCode;
using equiptest::EquipScene;

engine::Vec2 At(const engine::Ref<engine::Image>& part) { return part->GetRectTransform()->anchoredPosition; }

TEST(Crosshair, ThePartsJumpOutOnTheFrameOfAShotAndEaseBackToRest) {
    EquipScene scene;
    scene.Holster("Rifle", 10);
    // Lets the rifle fire without any ammunition being set up. It also has to be drawn, by key 1
    // below, before the click can count as a shot.
    scene.rifle->usesAmmo = false;
    scene.Step();
    scene.Tap(KeyCode::Alpha1);
    engine::Object& reticle = scene.world.CreateObject("Reticle", scene.hud);
    auto* spread = reticle.AddComponent<ReticleAnimation>();
    spread->shiftAmount = 70.0f;
    spread->coolSpeed = 6.0f;
    // Pointers to the component's own references, so the loop below fills the fields themselves
    // and not copies of them.
    engine::Ref<engine::Image>* parts[] = {&spread->top, &spread->bottom, &spread->left, &spread->right};
    for (auto* part : parts) {
        engine::Object& o = scene.world.CreateObject("Part", &reticle);
        o.AddComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 0.0f};
        *part = o.AddComponent<engine::Image>();
    }
    // The parts start at 0, and two seconds are enough to ease them out to their resting distance.
    scene.Run(2.0f);
    EXPECT_NEAR(At(spread->top).y, 40.0f, 0.01f) << "rests at 40 by default";
    EXPECT_NEAR(At(spread->bottom).y, -40.0f, 0.01f);
    EXPECT_NEAR(At(spread->left).x, -40.0f, 0.01f);
    EXPECT_NEAR(At(spread->right).x, 40.0f, 0.01f);

    // The one frame of the click puts each part at exactly shiftAmount on its own axis, with no
    // easing, and the static shot flag is already down again when that frame ends.
    scene.Tap(KeyCode::Mouse0);
    EXPECT_EQ(At(spread->top), engine::Vec2(0.0f, 70.0f));
    EXPECT_EQ(At(spread->bottom), engine::Vec2(0.0f, -70.0f));
    EXPECT_EQ(At(spread->left), engine::Vec2(-70.0f, 0.0f));
    EXPECT_EQ(At(spread->right), engine::Vec2(70.0f, 0.0f));
    EXPECT_FALSE(ReticleAnimation::shot);

    scene.Step();
    // One frame covers 0.02 × 6 = 0.12 of the 30 units between 70 and the rest at 40, so the part
    // stands at 70 − 3.6 = 66.4.
    EXPECT_NEAR(At(spread->top).y, 70.0f - 30.0f * 0.12f, 1e-3f) << "eased by frame time × coolSpeed";
    scene.Run(2.0f);
    EXPECT_NEAR(At(spread->top).y, 40.0f, 0.01f);
}

// Ends its construction with the rifle drawn and food in the inventory, so a test can start a
// timed action by using the food and watch the panel, the weapon and the movement flag.
struct ActionScene : EquipScene {
    ActionScene() {
        engine::Object& o = world.CreateObject("Action", hud);
        actionAudio = o.AddComponent<engine::AudioSource>();
        wait = o.AddComponent<ActionWait>();
        panel = &world.CreateObject("Action Panel", hud);
        panel->SetActive(false);
        wait->ActionPanelUI = panel;
        wait->ActionTextUI = world.CreateObject("Action Text", hud).AddComponent<engine::Text>();

        // A stack of two, so that eating one unit leaves a stack whose size can still be read.
        food = &MakeItem(1, 1, 6, "Food", 2, true, 5, "Canned Food");
        auto* eat = food->GetObject().AddComponent<shooter::Consumable>();
        eat->actionText = "Eating";
        eat->duration = 2.5f;
        eat->useSound = engine::AudioClip::Make("chew");
        // Using the item reaches the consumable through this call by name, so the string has to
        // match the method.
        food->onUseEvent.AddListener(eat, "Use");
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(inventory->AddItem(food));
        Holster("Rifle", 10);
        Step();
        Tap(KeyCode::Alpha1);
    }
    // The numbers the countdown showed, each once, in order.
    static std::vector<std::string> Countdown(const engine::LogCapture& log) {
        std::vector<std::string> shown;
        for (const std::string& line : log.Lines()) {
            // Keeps lines that begin with the prefix and differ from the last one kept. Repeats
            // from successive frames collapse into one, but a number that came back later would be
            // listed again.
            if (line.rfind("Eating :", 0) == 0 && (shown.empty() || shown.back() != line)) {
                shown.push_back(line);
            }
        }
        return shown;
    }
    engine::AudioSource* actionAudio = nullptr;
    ActionWait* wait = nullptr;
    engine::Object* panel = nullptr;
    BkInventory::Item* food = nullptr;
};

TEST(TimedAction, AConsumableOfTwoAndAHalfSecondsCountsThreeTwoOneThenFreesThePlayer) {
    ActionScene scene;
    scene.OpenWindow();
    // Capturing starts before the double click, so the first number of the countdown is not
    // missed.
    engine::LogCapture log;
    scene.DoubleClick(scene.ItemPoint(*scene.food));
    EXPECT_EQ(scene.food->stackSize, 1) << "one unit eaten";
    EXPECT_EQ(scene.actionAudio->CountPlays("chew"), 1);
    EXPECT_TRUE(scene.panel->ActiveSelf());
    EXPECT_FALSE(shooter::PlayerController::canMove);
    EXPECT_FALSE(BkInventory::InventoryManager::showInventory) << "the window closes for the action";
    EXPECT_FALSE(scene.Shown(scene.rifle)) << "the weapon is put away";

    // Paused, the action waits.
    scene.world.SetTimeScale(0.0f);
    const float left = scene.wait->actionTimer;
    scene.Run(1.0f);
    EXPECT_FLOAT_EQ(scene.wait->actionTimer, left);
    EXPECT_TRUE(scene.panel->ActiveSelf());
    scene.world.SetTimeScale(1.0f);

    // The action lasts 2.5 s of game time, and the paused second did not count. After these 2 s it
    // still runs; the next 0.6 s carry it past its end.
    scene.Run(2.0f);
    EXPECT_TRUE(scene.panel->ActiveSelf());
    EXPECT_FALSE(shooter::PlayerController::canMove);
    scene.Run(0.6f);
    EXPECT_FALSE(scene.panel->ActiveSelf());
    EXPECT_TRUE(shooter::PlayerController::canMove);
    // The numbers fit the time left rounded up: 2.5 shows 3, 1.5 shows 2 and 0.5 shows 1, so no 0
    // appears. The text keeps its last line after the panel is hidden.
    EXPECT_EQ(ActionScene::Countdown(log), (std::vector<std::string>{"Eating :3", "Eating :2", "Eating :1"}));
    EXPECT_EQ(scene.wait->ActionTextUI->text, "Eating :1");
}

TEST(TimedAction, WhileNoActionRunsMovementIsAllowedAgainOnEveryTick) {
    ActionScene scene;
    // Cleared by hand with no action running. One step sets it again, so other code that clears
    // this flag to hold the player still is overruled on the next tick while the wait component is
    // idle.
    shooter::PlayerController::canMove = false;
    scene.Step();
    EXPECT_TRUE(shooter::PlayerController::canMove);
    EXPECT_TRUE(scene.Shown(scene.rifle)) << "nothing is put away either";
}

TEST(Messages, AFadingMessageIsGoneAfterAThirdOfASecondAndANewOneShowsInFull) {
    EquipScene scene;
    engine::Object& o = scene.world.CreateObject("Message", scene.hud);
    auto* text = o.AddComponent<engine::Text>();
    o.AddComponent<FadeMessage>();
    // The static reference is set as soon as the component is added, before any step. The checks
    // below depend on it, so a mismatch ends the test here.
    ASSERT_EQ(FadeMessage::_text, text);
    text->text = "Game saved";
    scene.Run(0.3f);
    EXPECT_EQ(text->text, "Game saved");
    // Alpha falls by 3 per second: 1 − 0.3 × 3 = 0.1.
    EXPECT_NEAR(text->color.a, 0.1f, 1e-3f);
    // Two more frames take alpha to 0.1 − 0.04 × 3, just below zero. The text is then emptied and
    // its colour restored, or the next message would start out invisible.
    scene.Run(0.04f);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(text->color, engine::Rgba(1.0f));
    text->text = "Game loaded";
    scene.Step();
    EXPECT_NEAR(text->color.a, 0.94f, 1e-3f);
}

TEST(Messages, F1HidesAndShowsTheText) {
    EquipScene scene;
    auto* text = scene.world.CreateObject("Help", scene.hud).AddComponent<engine::Text>();
    text->GetObject().AddComponent<HideMessage>();
    scene.Tap(KeyCode::F1);
    EXPECT_EQ(text->color, engine::Rgba(0.0f));
    scene.Tap(KeyCode::F1);
    EXPECT_EQ(text->color, engine::Rgba(1.0f));
}

TEST(StartItems, CopiesGoInOnTheFirstTickAndThoseThatDoNotFitStayInTheScene) {
    // Two columns by one row hold two of the three start items, so the third must be refused.
    invtest::Setup small;
    small.column = 2;
    small.row = 1;
    EquipScene scene(small);
    auto* start = scene.world.CreateObject("Start Items").AddComponent<AddItemsOnStart>();
    for (int id : {21, 22, 23}) {
        engine::Object& model = scene.world.CreateTemplate("Start " + std::to_string(id));
        auto* item = model.AddComponent<BkInventory::Item>();
        item->id = id;
        start->items.emplace_back(item);
    }
    engine::LogCapture log;
    scene.Step();
    EXPECT_TRUE(start->spawned);
    // Fatal, because the next two lines index the first two entries.
    ASSERT_EQ(scene.inventory->inventoryItems.size(), 2u);
    EXPECT_EQ(scene.inventory->inventoryItems[0]->item->id, 21);
    EXPECT_EQ(scene.inventory->inventoryItems[1]->item->id, 22);
    EXPECT_TRUE(log.Contains("Not enough space to pickup item"));
    // Templates are not among the objects found, so an item with id 23 here is the spawned copy
    // and not its model.
    const auto loose = scene.world.FindAll<BkInventory::Item>();
    EXPECT_TRUE(std::any_of(loose.begin(), loose.end(), [](const auto* i) { return i->id == 23; }))
        << "the refused copy stays where it was made";
    scene.Run(0.1f);
    EXPECT_EQ(scene.inventory->inventoryItems.size(), 2u) << "it never runs again";
}

TEST(EquipmentProbe, LogsItselfWhenThePanelSignalCallsIt) {
    EquipScene scene;
    auto* probe = scene.world.CreateObject("Holster Probe").AddComponent<TestEquipmentCallback>();
    scene.panels[0]->OnItemEquip.AddListener(probe, "TestCallBack");
    engine::LogCapture log;
    // The rifle goes into the first free holster, which is panel 0, the one whose signal the probe
    // listens to.
    scene.Holster("Rifle", 10);
    scene.Step();
    EXPECT_TRUE(log.Contains("Holster Probe (TestEquipmentCallback): Callback"));
}

}  // namespace
