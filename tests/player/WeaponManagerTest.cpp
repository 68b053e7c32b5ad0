// The weapon slots: switching by slot key (at once, then a pause), by on-screen slot button (lowered,
// hidden at 0.5 s, raised at 0.6 s, all in game time) and by the grenade key; the empty grenade
// hand; weapons put away when their item leaves its panel; the active slot for saves and loads;
// death and respawn.

#include "tests/player/EquipFixture.h"

namespace {

using engine::KeyCode;
using equiptest::EquipScene;

// Rifle and pistol in their panels, hands empty. Holster fills the slots in call order: the rifle
// is slot 0 on key 1, the pistol slot 1 on key 2.
struct TwoWeapons : EquipScene {
    TwoWeapons() {
        rifleItem = &Holster("Rifle", 10);
        pistolItem = &Holster("Pistol", 11);
        Step();
    }
    // Counts plays on the holder's animator, which is shared by the weapons; the tests take the
    // count before an action and compare it after.
    int Plays(const char* state) const { return holderAnimator->CountPlayed(state); }
    BkInventory::Item* rifleItem = nullptr;
    BkInventory::Item* pistolItem = nullptr;
};

TEST(WeaponSlots, CreationCollectsTheHoldersWeaponsAfterTheDesignersOwn) {
    EquipScene scene;
    engine::Object& spare = scene.world.CreateObject("Spare");
    auto* knife = spare.AddComponent<shooter::Weapon>();
    engine::Object& other = scene.world.CreateObject("Player 2");
    // The object is switched off before the component is added, so that the list can be filled
    // before the manager's creation code runs. Switching it on again sets that code going.
    other.SetActive(false);
    auto* second = other.AddComponent<BraskFPS::WeaponManager>();
    second->weapons.emplace_back(knife);
    other.SetActive(true);
    // One weapon given by hand and three found under the holder. The given one keeps index 0, and
    // the found ones are appended after it.
    ASSERT_EQ(second->weapons.size(), 4u);
    EXPECT_EQ(second->weapons[0], knife);
    EXPECT_EQ(second->weapons[1], scene.rifle) << "inactive weapons under the holder, in hierarchy order";
    EXPECT_EQ(second->weapons[2], scene.pistol);
    EXPECT_EQ(second->weapons[3], scene.grenade);
    EXPECT_EQ(second->GetWeapon(std::string_view("Pistol")), scene.pistol);
    EXPECT_EQ(second->GetWeapon(std::string_view("Shotgun")), nullptr);
}

TEST(WeaponSlots, ASlotKeySwitchesAtOnceAndTheNextSwitchWaitsHalfASecond) {
    TwoWeapons scene;
    scene.Tap(KeyCode::Alpha1);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    EXPECT_TRUE(scene.Shown(scene.rifle));
    EXPECT_EQ(scene.rifle->currentItem, scene.rifleItem);
    EXPECT_EQ(scene.holderAnimator->CurrentState(), "Unhide");
    // The holder plays Hide even though the hands were empty, so this count does not show that a
    // weapon was put away; the hide sound further down does.
    EXPECT_EQ(scene.Plays("Hide"), 1);

    // A switch key while the switch is still in progress is not heard.
    scene.Run(0.3f);
    scene.Tap(KeyCode::Alpha2);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    // 0.3 s and 0.3 s make 0.6 s since the first switch, past the half second. The key refused at
    // 0.3 s was dropped, not kept for later, so it has to be pressed again.
    scene.Run(0.3f);
    scene.Tap(KeyCode::Alpha2);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.pistol);
    EXPECT_FALSE(scene.Shown(scene.rifle));
    EXPECT_TRUE(scene.Shown(scene.pistol));
    EXPECT_EQ(scene.audio->CountPlays("hide"), 1) << "only a shown weapon makes the hide sound";
    // One for the rifle and one for the pistol.
    EXPECT_EQ(scene.audio->CountPlays("unhide"), 2);
}

TEST(WeaponSlots, TheKeyOfTheShownWeaponsSlotStopsTheWholeSlotStep) {
    TwoWeapons scene;
    scene.Tap(KeyCode::Alpha1);
    // Waits out the pause after the switch; otherwise the keys below would be ignored for that
    // reason and the test would prove nothing.
    scene.Run(0.6f);
    const int hides = scene.Plays("Hide");
    // Both keys in one frame: slot 0 is the shown one, so slot 1 is not looked at either.
    scene.input->PressKey(KeyCode::Alpha1);
    scene.Tap(KeyCode::Alpha2);
    scene.input->ReleaseKey(KeyCode::Alpha1);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    // An unchanged count shows that no switch was even begun, not just that the rifle ended up in
    // hand.
    EXPECT_EQ(scene.Plays("Hide"), hides);
}

TEST(WeaponSlots, ASlotWhoseItemHasNoWeaponHidesTheShownOneAndShowsNone) {
    EquipScene scene;
    scene.Holster("Rifle", 10);
    // The crossbow is an item with no weapon of that name under the holder, so its slot is filled
    // but has nothing to show.
    scene.Holster("Crossbow", 12);
    scene.Step();
    scene.Tap(KeyCode::Alpha1);
    scene.Run(0.6f);
    scene.Tap(KeyCode::Alpha2);
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr);
    EXPECT_FALSE(scene.Shown(scene.rifle));
    // The switch still runs to its end: the holder comes up again with empty hands.
    EXPECT_EQ(scene.holderAnimator->CurrentState(), "Unhide");
}

TEST(WeaponSlots, ASlotButtonLowersHidesAtHalfASecondAndRaisesAtSixTenths) {
    TwoWeapons scene;
    scene.Tap(KeyCode::Alpha1);
    scene.Run(0.6f);
    BraskFPS::WeaponManager* weapons = scene.weapons;
    // Slots count from 0 while the button names count from 1, so "Slot 2" passes 1.
    scene.ScreenButton("Slot 2", {300.0f, 100.0f}, [weapons] { weapons->MobileSlotInput(1); });
    scene.ScreenButton("Slot 1", {450.0f, 100.0f}, [weapons] { weapons->MobileSlotInput(0); });
    const int hides = scene.Plays("Hide");

    scene.TouchTap({300.0f, 100.0f});  // the tap lands at the start of the second frame
    EXPECT_EQ(scene.Plays("Hide"), hides + 1);
    EXPECT_TRUE(scene.Shown(scene.rifle)) << "lowered, not yet hidden";

    // The game paused: nothing moves on.
    scene.world.SetTimeScale(0.0f);
    // Two seconds of frames are far more than the switch needs, but at time scale 0 they add no
    // game time to it.
    scene.Run(2.0f);
    EXPECT_TRUE(scene.Shown(scene.rifle));
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    scene.world.SetTimeScale(1.0f);

    scene.Run(0.42f);
    EXPECT_TRUE(scene.Shown(scene.rifle)) << "0.42 s after the tap";
    // Another slot button while the switch is under way does nothing.
    scene.TouchTap({450.0f, 100.0f});
    // 0.42 s, two frames of 0.02 s for the other tap and these 0.08 s make 0.54 s, between hiding
    // at 0.5 and raising at 0.6.
    scene.Run(0.08f);
    EXPECT_FALSE(scene.Shown(scene.rifle)) << "0.54 s after the tap";
    // Between the two moments there is no active weapon at all, so code reading activeWeapon must
    // expect null during a switch.
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr);
    EXPECT_FALSE(scene.Shown(scene.pistol));
    // Now 0.62 s, just past the raise.
    scene.Run(0.08f);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.pistol);
    EXPECT_TRUE(scene.Shown(scene.pistol));
    EXPECT_EQ(scene.pistol->currentItem, scene.pistolItem);

    // The next switch is accepted 0.5 s after the raise.
    scene.Run(0.3f);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.pistol);
    // About 0.3 s after the raise, so inside the half second in which taps are refused. The 0.7 s
    // that follow would be enough for a full switch and show that the tap was not queued.
    scene.TouchTap({450.0f, 100.0f});
    scene.Run(0.7f);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.pistol) << "tapped while the last switch was settling";
    scene.TouchTap({450.0f, 100.0f});
    scene.Run(0.7f);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
}

TEST(WeaponSlots, ASlotButtonForTheShownWeaponOrAnEmptyOrMissingSlotDoesNothing) {
    EquipScene scene;
    scene.Holster("Rifle", 10);
    scene.Step();
    scene.Tap(KeyCode::Alpha1);
    scene.Run(0.6f);
    engine::LogCapture log;
    // Slot 0 holds the shown rifle, slot 1 is empty and slot 7 is beyond the two there are. The
    // wait after each call is longer than a whole switch, so one begun by mistake would show.
    for (int slot : {0, 1, 7}) {
        scene.weapons->MobileSlotInput(slot);
        scene.Run(0.7f);
        EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle) << slot;
    }
    EXPECT_TRUE(log.Contains("Weapon slot 7 does not exist: 2 slots"));
}

TEST(WeaponSlots, TheGrenadeKeyNeedsAGrenadeAndIsHeardEvenDuringASwitch) {
    TwoWeapons scene;
    scene.Tap(KeyCode::G);
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr) << "no grenade in the inventory";

    scene.Tap(KeyCode::Alpha1);
    scene.Grenades(2);
    // The slot keys would be refused for half a second here; the grenade key does not wait for
    // that.
    scene.Tap(KeyCode::G);  // 0.02 s after the slot switch
    EXPECT_EQ(scene.weapons->activeWeapon, scene.grenade);
    EXPECT_FALSE(scene.Shown(scene.rifle));
    EXPECT_EQ(scene.grenade->currentItem, nullptr) << "the grenade weapon keeps no item";
}

TEST(WeaponSlots, TheLastGrenadeThrownLowersTheGrenadeWeaponAndHidesItHalfASecondLater) {
    TwoWeapons scene;
    // A stack of two gives one throw that leaves a grenade and one that leaves none.
    BkInventory::Item& grenades = scene.Grenades(2);
    scene.Tap(KeyCode::G);
    scene.Run(0.6f);

    scene.Tap(KeyCode::Mouse0);
    EXPECT_EQ(grenades.stackSize, 1);
    EXPECT_EQ(scene.world.FindAll<engine::Rigidbody>().size(), 1u) << "one grenade flies";
    // Twice the half second a put-away takes, so one started wrongly by the first throw would have
    // finished.
    scene.Run(1.0f);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.grenade) << "one left: still in hand";

    const int hides = scene.Plays("Hide");
    scene.Tap(KeyCode::Mouse0);
    EXPECT_FALSE(scene.inventory->CheckIfItemExist("Grenade"));
    scene.Step();
    // Greater, not equal to one more: the test asks that the weapon is lowered, not how often Hide
    // is played.
    EXPECT_GT(scene.Plays("Hide"), hides) << "lowered on the next tick";
    EXPECT_TRUE(scene.Shown(scene.grenade));
    // With the step above this is 0.46 s, short of the half second; the next 0.08 s bring it to
    // 0.54 s.
    scene.Run(0.44f);
    EXPECT_TRUE(scene.Shown(scene.grenade));
    scene.Run(0.08f);
    EXPECT_FALSE(scene.Shown(scene.grenade));
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr);

    // The put-away is done: a weapon drawn right after it stays in hand.
    scene.Tap(KeyCode::Alpha1);
    // Long enough for a put-away left over from the grenade to hide the rifle as well, if it were
    // still running.
    scene.Run(1.0f);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    EXPECT_TRUE(scene.Shown(scene.rifle));
}

TEST(WeaponSlots, RemovingTheShownWeaponsItemHidesItAtOnceAndAnotherChangesNothing) {
    TwoWeapons scene;
    scene.Tap(KeyCode::Alpha1);
    // The pistol lies in its panel but is not in hand, so losing its item must leave the rifle
    // alone.
    scene.inventory->RemoveItem(scene.Placed(*scene.pistolItem));
    scene.Run(0.1f);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    scene.inventory->RemoveItem(scene.Placed(*scene.rifleItem));
    scene.Step();  // the item is gone at the end of this frame
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    scene.Step();  // and the holster notices on its next tick
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr);
    EXPECT_FALSE(scene.Shown(scene.rifle));
}

TEST(WeaponSlots, TheActiveSlotIsWhatASaveStoresAndALoadShowsWithoutLowering) {
    TwoWeapons scene;
    // -1 stands for no weapon in hand, and is a value a save can hold.
    EXPECT_EQ(scene.weapons->GetActiveWeaponIndex(), -1);
    scene.Tap(KeyCode::Alpha2);
    EXPECT_EQ(scene.weapons->GetActiveWeaponIndex(), 1);

    // A second scene plays the part of the loaded game: same items, nothing in hand yet.
    EquipScene loaded;
    loaded.Holster("Rifle", 10);
    BkInventory::Item& pistol = loaded.Holster("Pistol", 11);
    loaded.Step();
    engine::LogCapture log;
    // Loading -1 does nothing; the exact log comparison below would catch a line from it.
    loaded.weapons->ActivateByIndexOnLoad(-1);
    loaded.weapons->ActivateByIndexOnLoad(1);
    EXPECT_EQ(loaded.weapons->activeWeapon, loaded.pistol);
    EXPECT_EQ(loaded.pistol->currentItem, &pistol);
    // A load skips the lowering and the timed switch: the weapon is in hand as soon as the call
    // returns.
    EXPECT_EQ(loaded.holderAnimator->CountPlayed("Hide"), 0);
    EXPECT_EQ(loaded.holderAnimator->CurrentState(), "Unhide");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"weapon to unhide on load :Pistol"}));
    EXPECT_EQ(loaded.weapons->GetActiveWeaponIndex(), 1);
}

TEST(WeaponSlots, AnEquippedItemBroughtOutByThePanelSignalWhileTheHandsAreEmpty) {
    EquipScene scene;
    BraskFPS::WeaponManager* weapons = scene.weapons;
    for (BkInventory::EquipmentPanel* panel : scene.panels) {
        // The panel pointer is copied into the listener, but its item is read when the signal
        // fires, so AutoEquip gets the item that has just been put in.
        panel->OnItemEquip.AddListener([weapons, panel] { weapons->AutoEquip(panel->equipedItem.Get()); });
    }
    BkInventory::Item& rifle = scene.Holster("Rifle", 10);
    scene.Step();
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
    EXPECT_EQ(scene.rifle->currentItem, &rifle);
    scene.Holster("Pistol", 11);
    scene.Step();
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle) << "a weapon is already in hand";
}

TEST(WeaponSlots, UnequippingLowersTheShownWeaponAndHidesItHalfASecondLater) {
    TwoWeapons scene;
    scene.Tap(KeyCode::Alpha1);
    engine::LogCapture log;
    // Null is reported in the log and changes nothing; the rifle stays in hand for the calls
    // below.
    scene.weapons->UneqipWeapon(nullptr);
    EXPECT_TRUE(log.Contains("Unequip weapon: items you try to unequip is null"));
    scene.weapons->UneqipWeapon(scene.pistolItem);
    // Longer than the half second of a put-away, so a wrong one would have hidden the rifle by
    // now.
    scene.Run(0.6f);
    EXPECT_TRUE(scene.Shown(scene.rifle)) << "the pistol is not in hand";
    scene.weapons->UneqipWeapon(scene.rifleItem);
    EXPECT_EQ(scene.holderAnimator->CurrentState(), "Hide");
    // 0.46 s is short of the half second, and 0.06 s more make 0.52 s.
    scene.Run(0.46f);
    EXPECT_TRUE(scene.Shown(scene.rifle));
    scene.Run(0.06f);
    EXPECT_FALSE(scene.Shown(scene.rifle));
}

TEST(WeaponSlots, DeathLowersTheHolderAndRespawnRaisesItsArmsLayerAgain) {
    TwoWeapons scene;
    auto* stats = scene.world.CreateObject("Body").AddComponent<shooter::PlayerStats>();
    // One frame alive first, so that the drop to zero health in the next one is seen as a death.
    scene.Step();
    stats->health = 0;
    scene.Step();
    ASSERT_TRUE(shooter::PlayerStats::isPlayerDead);
    // Layer 1 is the arms layer; its weight goes to 0 at death and back to 1 at respawn.
    EXPECT_FLOAT_EQ(scene.holderAnimator->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(scene.holderAnimator->CurrentState(), "Hide");
    scene.weapons->UnhideWeaponOnRespawn();
    EXPECT_FLOAT_EQ(scene.holderAnimator->GetLayerWeight(1), 1.0f);
}

TEST(WeaponSlots, WhileThePlayerIsDeadKeysSwitchNothing) {
    TwoWeapons scene;
    shooter::PlayerStats::isPlayerDead = true;
    scene.Tap(KeyCode::Alpha1);
    // With a grenade in the inventory, only the death can be the reason the key is refused.
    scene.Grenades(1);
    scene.Tap(KeyCode::G);
    EXPECT_EQ(scene.weapons->activeWeapon, nullptr);
    // The same key then works in the same scene, which shows that the flag alone was holding it
    // back.
    shooter::PlayerStats::isPlayerDead = false;
    scene.Tap(KeyCode::Alpha1);
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle);
}

}  // namespace
