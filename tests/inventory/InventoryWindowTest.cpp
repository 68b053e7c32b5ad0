// The inventory window: the key, Escape, the loot mode, the pointer and the touch look area.

#include "tests/inventory/InventoryFixture.h"

namespace {

using BkInventory::InventoryManager;
using invtest::Counter;
using invtest::InventoryScene;

// Default scene with the manager cached and its first tick already run. That tick starts the
// window closed, so a flag or search set by a test afterwards is not undone by it.
struct Window : InventoryScene {
    Window() {
        manager = inventory->inventoryManager.Get();
        Frame();  // first active: starts closed
    }
    // Holds the key for exactly one frame and releases it without stepping another, so checks made
    // afterwards see the result of the press, and the next call counts as a new press.
    void Key(engine::KeyCode key) {
        input->PressKey(key);
        Frame();
        input->ReleaseKey(key);
    }
    int OpenSounds() const { return audio->CountPlays("open"); }
    InventoryManager* manager = nullptr;
};

// The hidden pointer is Confined here but Locked after a later close, so the starting state is not
// just the closing path run once.
TEST(InventoryWindow, StartsClosedWithThePointerHiddenAndConfined) {
    Window w;
    ASSERT_NE(w.manager, nullptr);
    EXPECT_FALSE(w.manager->isOpen);
    EXPECT_FALSE(w.canvas->IsEnabled());
    EXPECT_FALSE(w.input->CursorVisible());
    EXPECT_EQ(w.input->CursorLock(), engine::CursorLockMode::Confined);
    EXPECT_EQ(w.manager->mode, InventoryManager::ActiveMode::inventory);
    EXPECT_EQ(w.manager->inventory, w.inventory);
}

// Built in a bare world, without the scene fixture, to leave the canvas unassigned. The fixture
// assigns it by hand because its manager sits on a child of the canvas, the same position as
// `below` here.
TEST(InventoryWindow, WhenEnabledItTakesTheCanvasOnItsOwnObjectOnly) {
    engine::World world;
    engine::Object& canvasObject = world.CreateObject("Canvas");
    auto* own = canvasObject.AddComponent<engine::Canvas>();
    auto* onCanvas = canvasObject.AddComponent<InventoryManager>();
    auto* below = world.CreateObject("Window", &canvasObject).AddComponent<InventoryManager>();
    world.Step(0.05f);
    EXPECT_EQ(onCanvas->canvas, own);
    EXPECT_EQ(below->canvas, nullptr) << "an ancestor's canvas is not its own";
    InventoryManager::showInventory = true;
    world.Step(0.05f);
    EXPECT_TRUE(below->isOpen) << "the window works without a canvas";
    // The flag is shared by the whole class and this test has no fixture member to reset it, so it
    // is cleared by hand for the tests that follow.
    InventoryManager::showInventory = false;
}

TEST(InventoryWindow, TheKeyOpensWithTheSoundAndClosesWithout) {
    Window w;
    Counter opened(w.manager->OnOpen);
    Counter closed(w.manager->OnClose);
    w.Key(engine::KeyCode::Tab);
    EXPECT_TRUE(InventoryManager::showInventory);
    EXPECT_TRUE(w.manager->isOpen);
    EXPECT_TRUE(w.canvas->IsEnabled());
    EXPECT_TRUE(w.input->CursorVisible());
    EXPECT_EQ(w.input->CursorLock(), engine::CursorLockMode::None);
    EXPECT_EQ(w.OpenSounds(), 1);
    // Extra frames with nothing pressed would raise the count if the signal fired on each open
    // tick rather than on the change.
    w.Frames(3);
    EXPECT_EQ(opened.count, 1) << "once per transition";

    w.Key(engine::KeyCode::Tab);
    EXPECT_FALSE(w.manager->isOpen);
    EXPECT_FALSE(w.canvas->IsEnabled());
    EXPECT_FALSE(w.input->CursorVisible());
    EXPECT_EQ(w.input->CursorLock(), engine::CursorLockMode::Locked);
    // Still the one play from the opening; closing adds none.
    EXPECT_EQ(w.OpenSounds(), 1);
    w.Frames(3);
    EXPECT_EQ(closed.count, 1);
}

// Escape on a closed window must neither open it nor raise OnClose; only the second press, after
// Tab, counts.
TEST(InventoryWindow, EscapeClosesAnOpenWindowOnly) {
    Window w;
    Counter closed(w.manager->OnClose);
    w.Key(engine::KeyCode::Escape);
    EXPECT_FALSE(w.manager->isOpen);
    EXPECT_EQ(closed.count, 0);

    w.Key(engine::KeyCode::Tab);
    w.Key(engine::KeyCode::Escape);
    EXPECT_FALSE(InventoryManager::showInventory);
    EXPECT_FALSE(w.manager->isOpen);
    EXPECT_EQ(closed.count, 1);
}

TEST(InventoryWindow, EscapeAndTheKeyTogetherKeepItOpenWithTheSound) {
    Window w;
    w.Key(engine::KeyCode::Tab);
    ASSERT_EQ(w.OpenSounds(), 1);
    Counter closed(w.manager->OnClose);
    // Both keys go down before a single frame is stepped; Key() would give each its own tick. The
    // result fits Escape clearing the flag and Tab setting it again within that tick: no close is
    // seen, yet the sound plays a second time.
    w.input->PressKey(engine::KeyCode::Escape);
    w.input->PressKey(engine::KeyCode::Tab);
    w.Frame();
    EXPECT_TRUE(w.manager->isOpen);
    EXPECT_EQ(closed.count, 0);
    EXPECT_EQ(w.OpenSounds(), 2);
}

TEST(InventoryWindow, ASearchOpensInLootModeAndClosingResetsIt) {
    Window w;
    engine::Object& box = w.world.CreateObject("Crate");
    auto* crate = box.AddComponent<BkInventory::LootBox>();
    EXPECT_FALSE(w.lootPanel->GetObject().ActiveSelf()) << "hidden outside loot mode";

    // The search sets the mode at once, but the window, and with it the loot panel, changes only
    // when the manager next ticks.
    w.inventory->SearchLootBox(crate);
    EXPECT_EQ(w.manager->mode, InventoryManager::ActiveMode::loot);
    EXPECT_FALSE(w.manager->isOpen) << "the window follows on its next tick";
    w.Frame();
    EXPECT_TRUE(w.manager->isOpen);
    EXPECT_TRUE(w.lootPanel->GetObject().ActiveSelf());

    // Closing by the key must undo everything the search set: the mode, the panel and the active
    // container.
    w.Key(engine::KeyCode::Tab);
    EXPECT_FALSE(w.manager->isOpen);
    EXPECT_EQ(w.manager->mode, InventoryManager::ActiveMode::inventory);
    EXPECT_FALSE(w.lootPanel->GetObject().ActiveSelf());
    EXPECT_EQ(w.inventory->activeLootBox, nullptr);

    w.Key(engine::KeyCode::Tab);
    EXPECT_TRUE(w.manager->isOpen);
    EXPECT_FALSE(w.lootPanel->GetObject().ActiveSelf()) << "a plain opening shows no loot grid";
}

// Set only after the scene's first frame, so the touch setting affects just the toggles below. It
// is class-wide and is put back at the end.
TEST(InventoryWindow, OnTouchDevicesThePointerStaysAndTheLookAreaHides) {
    Window w;
    InputManager::useMobileInput = true;
    engine::Object& look = w.world.CreateObject("Look Panel");
    w.manager->mobileLookPanel = &look;
    // A known pointer state that neither desktop path would leave alone: opening shows the pointer
    // and sets None, closing sets Locked. Confined surviving both toggles shows that the pointer
    // was not touched.
    w.input->SetCursorVisible(false);
    w.input->SetCursorLock(engine::CursorLockMode::Confined);

    w.manager->MobileToggle();
    w.Frame();
    EXPECT_TRUE(w.manager->isOpen);
    EXPECT_FALSE(look.ActiveSelf());
    EXPECT_FALSE(w.input->CursorVisible());
    EXPECT_EQ(w.input->CursorLock(), engine::CursorLockMode::Confined);

    w.manager->MobileToggle();
    w.Frame();
    EXPECT_FALSE(w.manager->isOpen);
    EXPECT_TRUE(look.ActiveSelf());
    EXPECT_EQ(w.input->CursorLock(), engine::CursorLockMode::Confined);
    InputManager::useMobileInput = false;
}

TEST(InventoryWindow, UsingWithCloseShutsTheWindowOnItsNextTick) {
    Window w;
    w.Key(engine::KeyCode::Tab);
    BkInventory::Item& food = w.MakeItem(1, 1, 6, "Food");
    ASSERT_TRUE(w.inventory->AddItem(&food));
    // The second argument asks for the close. It takes effect through the manager's tick, so
    // `isOpen` stays true until the next frame.
    w.inventory->UseItem(w.Placed(food), true);
    EXPECT_TRUE(w.manager->isOpen);
    w.Frame();
    EXPECT_FALSE(w.manager->isOpen);
}

}  // namespace
