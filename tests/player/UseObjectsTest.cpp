// The use ray on the camera: the prompt for what is in view, items taken with the use key (or the
// touch use button, re-bound every frame), containers offered for inspection, the flag the weapons'
// use animation follows, and the train's control flags.

#include "inventory/PickupItem.h"
#include "player/UseObjects.h"
#include "tests/player/EquipFixture.h"
#include "train/ManagerTrain.h"

namespace {

using BraskFPS::UseObjects;
using engine::KeyCode;

// Both the place where the button is built and the point the touch tests tap, so the two cannot
// drift apart.
constexpr engine::Vec2 kUseButton{800.0f, 100.0f};

// The equipment scene with a use ray on the camera and a pickup component on the player. Each
// optional part is off or on by argument: touch input, the use cursor with its prompt, and the
// inventory's size.
struct UseScene : equiptest::EquipScene {
    explicit UseScene(bool touch = false, bool withCursor = true,
                      invtest::Setup setup = equiptest::WeaponSlots())
        : EquipScene(setup) {
        // The input mode is a static, so each scene sets it, to false as well, before UseObjects
        // exists and runs its first frame.
        InputManager::useMobileInput = touch;
        // Without the cursor both pointers stay null, so PromptShown and prompt must not be used
        // in such a scene.
        if (withCursor) {
            cursor = &world.CreateObject("UseCursor", hud);
            cursor->AddComponent<engine::RectTransform>();
            engine::Object& label = world.CreateObject("Prompt", cursor);
            label.AddComponent<engine::RectTransform>();
            prompt = label.AddComponent<engine::Text>();
        }
        // The button starts with an action that does nothing; what a tap does in the tests comes
        // from the binding UseObjects makes.
        useButton = &ScreenButton("UseButton", kUseButton, [] {});
        pickup = player->AddComponent<BkInventory::PickupItem>();
        use = camera->AddComponent<UseObjects>();
        // The first frame lets UseObjects hide the cursor and the button, which the tests rely on
        // as their starting state.
        Step();
    }
    // Turns the camera to look at a point.
    void LookAt(engine::Vec3 point) {
        camera->LookAt(point);
        Step();
    }
    bool PromptShown() const { return cursor->ActiveSelf(); }
    bool ButtonShown() const { return useButton->GetObject().ActiveSelf(); }
    // True while the inventory holds no placement for the item. It says nothing about whether the
    // item's object is active.
    bool InWorld(const BkInventory::Item& item) const { return Placed(item) == nullptr; }

    engine::Object* cursor = nullptr;
    engine::Text* prompt = nullptr;
    engine::Button* useButton = nullptr;
    BkInventory::PickupItem* pickup = nullptr;
    UseObjects* use = nullptr;
};

TEST(UseRay, ThePromptShowsTheTitleOfAnItemWithinReach) {
    // The two distances lie on either side of the default reach: 1.4 is seen, 1.6 is not.
    const struct {
        float distance;
        bool shown;
    } cases[] = {{1.4f, true}, {1.6f, false}};
    // A new scene for each distance keeps the nearer item out of the second case.
    for (const auto& c : cases) {
        UseScene scene;
        EXPECT_FALSE(scene.PromptShown()) << "hidden from the start";
        scene.WorldItem(c.distance, 3, "Canteen");
        scene.Step();
        EXPECT_EQ(scene.PromptShown(), c.shown) << c.distance;
        EXPECT_EQ(scene.prompt->text, c.shown ? "Canteen" : "") << c.distance;
        EXPECT_EQ(UseObjects::useState, c.shown) << c.distance;
    }
}

TEST(UseRay, TheUseKeyTakesTheItemInView) {
    UseScene scene;
    BkInventory::Item& canteen = scene.WorldItem(1.0f, 3, "Canteen");
    scene.Step();
    scene.Tap(KeyCode::F);
    EXPECT_FALSE(scene.InWorld(canteen));
    EXPECT_FALSE(canteen.GetObject().ActiveSelf());
    EXPECT_EQ(scene.audio->CountPlays("pickup"), 1);
    // The prompt is worked out from what the ray meets, so it takes another frame after the pickup
    // to go away.
    scene.Step();
    EXPECT_FALSE(scene.PromptShown()) << "nothing left in view";
}

TEST(UseRay, AnItemThatDoesNotFitStaysInTheWorldWithOneLogLineAndTheSound) {
    // An inventory of one cell cannot take the crate, which is two cells by two.
    invtest::Setup tiny = equiptest::WeaponSlots();
    tiny.column = 1;
    tiny.row = 1;
    UseScene scene(false, true, tiny);
    BkInventory::Item& crate = scene.WorldItem(1.0f, 4, "Ammo Crate", 2, 2);
    scene.Step();
    // Capturing starts after the scene is built and stepped, so the exact comparison below sees
    // just the lines of the attempt.
    engine::LogCapture log;
    scene.Tap(KeyCode::F);
    EXPECT_TRUE(scene.InWorld(crate));
    EXPECT_TRUE(crate.GetObject().ActiveInHierarchy());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Not enough space to pickup item"}));
    // The pickup sound belongs to the attempt and is heard although nothing was taken.
    EXPECT_EQ(scene.audio->CountPlays("pickup"), 1);
    scene.Step();
    EXPECT_EQ(scene.prompt->text, "Ammo Crate") << "it can be tried again";
}

TEST(UseRay, WithoutAUseCursorTheUseStepStillWorks) {
    UseScene scene(false, false);
    BkInventory::Item& canteen = scene.WorldItem(1.0f);
    scene.Step();
    scene.Tap(KeyCode::F);
    EXPECT_FALSE(scene.InWorld(canteen));
}

TEST(UseRay, ALootBoxInViewOffersInspectionAndKeepsTheItemFlag) {
    UseScene scene;
    // The item comes first to raise useState; otherwise there would be nothing for the loot box to
    // keep.
    scene.WorldItem(1.0f);
    scene.Step();
    ASSERT_TRUE(UseObjects::useState);
    // The tag alone is enough for the "Inspect" prompt: this box carries no LootBox component.
    scene.Box("Crate", {1.0f, 1.6f, 1.2f}, {0.6f, 0.6f, 0.6f}, "LootBox");
    scene.LookAt({1.0f, 1.6f, 1.2f});
    EXPECT_TRUE(scene.PromptShown());
    EXPECT_EQ(scene.prompt->text, "Inspect");
    EXPECT_TRUE(UseObjects::useState) << "kept from the item";

    // A hit on something untagged is what clears the state: prompt, text and flag all go together.
    scene.Box("Wall", {-1.0f, 1.6f, 1.2f}, {0.6f, 0.6f, 0.6f});
    scene.LookAt({-1.0f, 1.6f, 1.2f});
    EXPECT_FALSE(scene.PromptShown());
    EXPECT_EQ(scene.prompt->text, "");
    EXPECT_FALSE(UseObjects::useState);
}

TEST(UseRay, InTouchModeTheUseButtonTakesOnlyTheItemInViewAtTheLastFrame) {
    UseScene scene(true);
    EXPECT_FALSE(scene.ButtonShown()) << "hidden when first active";
    BkInventory::Item& left = scene.MakeItem(1, 1, 1, "Misc", 1, false, 1, "Left");
    BkInventory::Item& right = scene.MakeItem(1, 1, 2, "Misc", 1, false, 1, "Right");
    // WorldItem takes just a distance, so two items side by side are tagged, placed and given
    // their colliders by hand.
    for (auto [item, x] : {std::pair{&left, -0.5f}, std::pair{&right, 0.5f}}) {
        item->GetObject().SetTag("Item");
        item->GetObject().SetPosition({x, 1.6f, 1.0f});
        item->GetObject().AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    }
    scene.LookAt({-0.5f, 1.6f, 1.0f});
    EXPECT_TRUE(scene.ButtonShown());
    scene.LookAt({0.5f, 1.6f, 1.0f});
    // The button has by now been bound to the left item and then to the right one. If the first
    // binding were still there, a single tap would take both.
    EXPECT_EQ(scene.useButton->onClick.ListenerCount(), 1u) << "replaced, not added to";
    scene.Tap(KeyCode::F);
    EXPECT_TRUE(scene.InWorld(right)) << "the use key is not read in touch mode";

    scene.TouchTap(kUseButton);
    EXPECT_FALSE(scene.InWorld(right));
    EXPECT_TRUE(scene.InWorld(left));
    EXPECT_FALSE(scene.ButtonShown()) << "nothing in view any more";
}

TEST(UseRay, InTouchModeTheUseButtonInspectsTheLootBoxInView) {
    UseScene scene(true);
    engine::Object& crate = scene.Box("Crate", {0.0f, 1.6f, 1.0f}, {0.6f, 0.6f, 0.6f}, "LootBox");
    // Here the component is needed besides the tag, since inspecting makes it the inventory's
    // activeLootBox.
    auto* box = crate.AddComponent<BkInventory::LootBox>();
    scene.Step();
    EXPECT_TRUE(scene.ButtonShown());
    scene.TouchTap(kUseButton);
    EXPECT_TRUE(BkInventory::InventoryManager::showInventory);
    EXPECT_EQ(scene.inventory->activeLootBox, box);
    EXPECT_EQ(scene.inventory->inventoryManager->mode, BkInventory::InventoryManager::ActiveMode::loot);
}

TEST(UseRay, OpeningTheWindowInTouchModeHidesTheUseButtonWithAnItemInView) {
    UseScene scene(true);
    scene.WorldItem(1.0f);
    scene.Step();
    ASSERT_TRUE(scene.ButtonShown());
    // The window's static flag is set directly, so the button hides because of the flag and not
    // because of the key or button that opened the window.
    BkInventory::InventoryManager::showInventory = true;
    scene.Step();
    EXPECT_FALSE(scene.ButtonShown());
}

TEST(UseRay, TheTrainControlsInViewRaiseTheTrainsFlags) {
    UseScene scene;
    auto* train = scene.world.CreateObject("Train").AddComponent<ManagerTrain>();
    scene.use->TrainC = train;
    // A use reach of 3 is twice the train's 1.5. The far lever can then show that widening the one
    // does not widen the other.
    scene.use->distance = 3.0f;
    scene.Box("Engine Lever", {0.0f, 1.6f, 1.2f}, {0.2f, 0.2f, 0.2f}, "StartEngine");
    scene.Box("Direction Lever", {0.7f, 1.6f, 0.8f}, {0.2f, 0.2f, 0.2f}, "ChangeDirection");
    scene.Box("Far Direction Lever", {1.5f, 1.6f, 2.5f}, {0.2f, 0.2f, 0.2f}, "ChangeDirection");
    scene.Box("Wall", {-0.7f, 1.6f, 0.8f}, {0.2f, 0.2f, 0.2f});
    scene.Step();
    EXPECT_TRUE(train->TriggerEngine);
    EXPECT_FALSE(train->TriggerDirection);
    // Nothing is hit up there. The flags change when the ray meets something, not when it meets
    // nothing.
    scene.LookAt({0.0f, 10.0f, 0.5f});
    EXPECT_TRUE(train->TriggerEngine) << "open sky keeps the flags";
    // Out of the train's reach the far lever counts as no hit: it neither raises its own flag nor
    // clears the engine's.
    scene.LookAt({1.5f, 1.6f, 2.5f});
    EXPECT_TRUE(train->TriggerEngine) << "the train's reach is 1.5 whatever the use ray's";
    EXPECT_FALSE(train->TriggerDirection);
    // Each control raises its own flag and drops the other one, so the two are not up together.
    scene.LookAt({0.7f, 1.6f, 0.8f});
    EXPECT_FALSE(train->TriggerEngine);
    EXPECT_TRUE(train->TriggerDirection);
    // A plain wall within reach clears both flags, unlike the open sky above.
    scene.LookAt({-0.7f, 1.6f, 0.8f});
    EXPECT_FALSE(train->TriggerEngine);
    EXPECT_FALSE(train->TriggerDirection);
}

TEST(UseRay, AWeaponsUseAnimationGoesOnOnlyWhileAnItemIsInView) {
    UseScene scene;
    scene.Holster("Rifle", 10);
    scene.Step();
    scene.Tap(KeyCode::Alpha1);
    auto* arms = scene.rifle->GetObject().AddComponent<engine::Animator>();
    scene.rifle->animator = arms;
    // The test starts the animation itself, because the ray can only let it go on or stop it.
    arms->SetBool("Use", true);
    BkInventory::Item& canteen = scene.WorldItem(1.0f);
    scene.Step();
    EXPECT_TRUE(arms->GetBool("Use"));
    canteen.GetObject().SetActive(false);
    // Two steps leave room for the flag to fall in one frame and for the weapon to follow it in
    // the next.
    scene.Step();
    scene.Step();
    EXPECT_FALSE(arms->GetBool("Use"));
    // With the item back in view the flag may rise again, but the stopped animation must stay
    // stopped.
    canteen.GetObject().SetActive(true);
    scene.Run(0.1f);
    EXPECT_FALSE(arms->GetBool("Use")) << "the use ray never starts the animation";
}

}  // namespace
