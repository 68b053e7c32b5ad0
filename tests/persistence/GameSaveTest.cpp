// The save key writes the scene's whole state and the load key brings it back over the scene built
// afresh: the player's statistics, pose and look, what the inventory holds and where, the weapon in
// hand, the loose items, the loot, the soldiers and the zombies.

#include "inventory/GridSlot.h"
#include "npc/CoverList.h"
#include "persistence/BarList.h"
#include "persistence/RegisterPlayerInstance.h"
#include "persistence/SaveFiles.h"
#include "tests/persistence/StopsFixture.h"

#include <algorithm>

namespace savetest {
namespace {

using BkInventory::SaveData;
using engine::Quat;
using engine::Vec3;

// The engine keeps rotations normalised, which may move the last bit.
void ExpectNear(Quat actual, Quat expected) {
    // Comparing part by part treats a quaternion and its negative as different, although both
    // describe the same rotation, so the sign has to come back too.
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}

// Needs a soldier in the scene. A load replaces the soldier, so call this again afterwards instead
// of keeping the earlier reference.
shooter::SoldierNPC& Soldier(const Stops& s) { return *s.world.FindFirst<shooter::SoldierNPC>(); }
shooter::ZombieNPC& Zombie(const Stops& s) { return *s.world.FindFirst<shooter::ZombieNPC>(); }

// Works in four stages: give the records telling values, copy out what is expected, change
// everything again, then load and compare. The third stage matters because the player's rig lives
// through the reload, so a load that did nothing would otherwise pass for its statistics and pose.
TEST(GameSave, SaveThenLoadRestoresEveryRecordOverTheReloadedScene) {
    Stops s;
    s.HoldStill();
    shooter::PlayerStats& stats = s.Stats();
    stats.health = 63;
    stats.hydratation = 41;
    stats.hydratationSubstractionRate = 7.5f;
    stats.thirstDamage = 3;
    stats.hydratationTimer = 2.25f;
    stats.satiety = 58;
    stats.satietySubstractionRate = 9.5f;
    stats.hungerDamage = 2;
    stats.satietyTimer = 4.5f;
    s.Player().SetPositionAndRotation({3.5f, 1.0f, -2.25f}, engine::Euler(0.0f, 35.0f, 0.0f));
    s.CameraHolder().SetLocalRotation(engine::Euler(-12.0f, 0.0f, 0.0f));
    shooter::PlayerController& look = s.Controller();
    // The look values agree with the pose set above: 35 is the body's yaw, and 12 is the camera's
    // pitch of -12 with its sign turned. Pose and look are checked separately after the load.
    look.targetDirection = {-12.0f, 0.0f};
    look.mouseAbsolute = {35.0f, 12.0f};
    look.smoothMouse = {0.5f, -0.25f};
    // The rifle goes to the primary holster and is drawn; the pistol stays in the backpack.
    s.PickUp("Rifle");
    // With this on, the pistol would go to the free second holster, as it does in the next test.
    // It is switched back on before the save, so the load has to put the pistol in the backpack
    // despite the setting.
    s.Inventory().autoEquipItems = false;
    s.PickUp("Pistol");
    s.PickUp("Rifle Ammo").stackSize = 17;
    s.Inventory().autoEquipItems = true;
    s.Spawn("Medkit", {1.0f, 0.1f, 1.5f}).stackSize = 2;
    BkInventory::LootBox& crate = s.Crate();
    ASSERT_EQ(crate.lootBoxItems.size(), 3u) << "the medkit and two random items";
    // Without the medkit it was built with, the crate's saved loot differs from that of a fresh
    // crate, so a load that left the crate alone would be noticed.
    crate.lootBoxItems.erase(crate.lootBoxItems.begin());
    // The characters stand still, so that what is saved is what the test reads.
    shooter::SoldierNPC& soldier = Soldier(s);
    soldier.SetEnabled(false);
    soldier.GetObject().SetPositionAndRotation({20.0f, 0.0f, 45.0f}, engine::Euler(0.0f, 200.0f, 0.0f));
    soldier.lookPosition = {19.0f, 1.6f, 40.0f};
    shooter::ZombieNPC& zombie = Zombie(s);
    zombie.SetEnabled(false);
    zombie.GetObject().SetPositionAndRotation({-35.0f, 0.0f, -30.0f}, engine::Euler(0.0f, 10.0f, 0.0f));
    zombie.isWorried = true;
    // The rifle is shown only after some frames have run, and the state has to be settled before
    // it is copied.
    s.Run(0.2f);
    ASSERT_EQ(s.ShownWeapon(), "Rifle");
    // A Ref reads as null once its object is destroyed, so finding it equal after the load shows
    // that this very rig survived.
    const engine::Ref<engine::Object> rig = SaveData::instance;
    ASSERT_NE(rig, nullptr);

    // This has to be a copy: stats refers to the living component, which is changed below and then
    // restored. The copy also supplies the expected position and rotation.
    const shooter::PlayerStats saved = stats;
    const Quat camera = s.CameraHolder().FindChild("Main Camera")->Rotation();
    const auto carried = s.Carried();
    const auto loose = s.Loose();
    const auto loot = Stops::Contents(crate);
    // Copied now because the load replaces the soldier; after it, the old reference serves only
    // for comparing addresses.
    const Vec3 soldierAt = soldier.GetObject().Position();
    const Quat soldierFacing = soldier.GetObject().Rotation();
    const Vec3 zombieAt = zombie.GetObject().Position();
    const Quat zombieFacing = zombie.GetObject().Rotation();
    s.SaveKey();

    // Everything moves on before the load.
    stats.health = 5;
    stats.hydratation = stats.satiety = 1;
    stats.hydratationTimer = stats.satietyTimer = 0.0f;
    s.Player().SetPositionAndRotation({-9.0f, 1.0f, 9.0f}, engine::Euler(0.0f, -90.0f, 0.0f));
    look.targetDirection = look.mouseAbsolute = look.smoothMouse = {1.0f, 1.0f};
    // The ammunition is gone for good while the pistol lies in the world. The load has to bring
    // back the first and must not leave a second pistol on the ground, which the comparison of
    // loose items would show.
    s.Inventory().RemoveItem(s.Placed("Rifle Ammo"));
    s.Inventory().DropItem(s.Placed("Pistol"));
    crate.lootBoxItems.clear();
    soldier.GetObject().SetPosition({0.0f, 0.0f, 30.0f});
    zombie.isWorried = false;
    s.Step();
    // Cleared so that the lines looked for below can only come from this load.
    s.log.Clear();
    s.LoadKey();

    EXPECT_TRUE(s.log.Contains("Attemp to load player save"));
    EXPECT_TRUE(s.log.Contains("Load started"));
    EXPECT_FALSE(SaveData::loadDataTrigger);
    EXPECT_EQ(s.SceneName(), content::RailStops::kJunction);
    EXPECT_EQ(SaveData::instance, rig) << "a living player's rig stays through the load";
    EXPECT_EQ(stats.health, 63);
    EXPECT_EQ(stats.useConsumeSystem, false);
    EXPECT_EQ(stats.hydratation, 41);
    EXPECT_EQ(stats.hydratationSubstractionRate, 7.5f);
    EXPECT_EQ(stats.thirstDamage, 3);
    EXPECT_EQ(stats.hydratationTimer, 2.25f);
    EXPECT_EQ(stats.satiety, 58);
    EXPECT_EQ(stats.satietySubstractionRate, 9.5f);
    EXPECT_EQ(stats.hungerDamage, 2);
    EXPECT_EQ(stats.satietyTimer, 4.5f);
    EXPECT_EQ(s.Player().Position(), saved.playerPosition);
    ExpectNear(s.Player().Rotation(), saved.playerRotation);
    ExpectNear(s.CameraHolder().Rotation(), camera);
    EXPECT_EQ(look.targetDirection, engine::Vec2(-12.0f, 0.0f));
    EXPECT_EQ(look.mouseAbsolute, engine::Vec2(35.0f, 12.0f));
    EXPECT_EQ(look.smoothMouse, engine::Vec2(0.5f, -0.25f));

    EXPECT_EQ(s.Carried(), carried);
    // The empty second entry shows that the pistol went back to the backpack and was not equipped
    // on the way.
    EXPECT_EQ(s.Equipped(), (std::vector<std::string>{"Rifle", ""}));
    // Compares identity, not titles: the holster has to point at the same item that now lies in
    // the grid, not at one from before the load.
    EXPECT_EQ(s.Inventory().equipmentPanels[0]->equipedItem, s.Placed("Rifle")->item) << "the restored copy";
    EXPECT_TRUE(s.Inventory().autoEquipItems) << "off only while the load places items";
    EXPECT_EQ(s.ShownWeapon(), "Rifle");
    EXPECT_EQ(s.Loose(), loose);
    EXPECT_EQ(Stops::Contents(s.Crate()), loot);
    for (const auto& entry : s.Crate().lootBoxItems) {
        EXPECT_FALSE(entry->GetObject().ActiveSelf()) << "loot waits inactive in its box";
    }

    ASSERT_EQ(s.world.FindAll<shooter::SoldierNPC>().size(), 1u) << "the scene's own soldier is replaced";
    const shooter::SoldierNPC& back = Soldier(s);
    EXPECT_NE(&back, &soldier);
    // Saved at (20, 0, 45), the soldier comes back at (20, 1, 45). The zombie below keeps its
    // height, so the two kinds cannot share one placement rule.
    EXPECT_EQ(back.GetObject().Position(), soldierAt + Vec3(0.0f, 1.0f, 0.0f)) << "raised a unit";
    ExpectNear(back.GetObject().Rotation(), soldierFacing);
    EXPECT_EQ(back.lookPosition, Vec3(19.0f, 1.6f, 40.0f));
    EXPECT_EQ(back.NPCNameInDatabase, content::RailStops::kSoldierName);
    ASSERT_EQ(s.world.FindAll<shooter::ZombieNPC>().size(), 1u);
    EXPECT_EQ(Zombie(s).GetObject().Position(), zombieAt) << "not raised";
    ExpectNear(Zombie(s).GetObject().Rotation(), zombieFacing);
    EXPECT_TRUE(Zombie(s).isWorried);
    // Checked before another frame runs. The soldier enters this list when it starts, which is why
    // the count is 0 here and 1 after the second of frames below.
    EXPECT_TRUE(BraskFPS::CoverList::sceneActiveNPC.empty()) << "the restored soldier joins as it starts";

    // Later frames keep all of it: nothing placed twice, the weapon still drawn, no new loot.
    const Vec3 look0 = back.lookPosition;
    // The checks so far saw the scene right after the load; this second lets start-up work and
    // leftovers of the old scene act on the restored state.
    s.Run(1.0f);
    EXPECT_EQ(s.Carried(), carried);
    EXPECT_EQ(s.ShownWeapon(), "Rifle");
    EXPECT_EQ(Stops::Contents(s.Crate()), loot);
    EXPECT_EQ(Soldier(s).lookPosition, look0) << "a started soldier keeps the look point it was given";
    EXPECT_EQ(BraskFPS::CoverList::sceneActiveNPC.size(), 1u);
    EXPECT_EQ(s.world.FindAll<BkInventory::RegisterPlayerInstance>().size(), 1u) << "one rig";
}

TEST(GameSave, TheSavedWeaponIsInHandAndStaysThere) {
    // Drawn from the second holster while the first holds a weapon of its own: the rig that survives
    // the reload still reports its old holsters' items going, and must not put the restored one away.
    Stops s;
    s.PickUp("Rifle");
    s.PickUp("Pistol");
    s.Run(0.2f);
    EXPECT_EQ(s.Equipped(), (std::vector<std::string>{"Rifle", "Pistol"}));
    s.Tap(engine::KeyCode::Alpha2);
    s.Run(1.0f);
    ASSERT_EQ(s.ShownWeapon(), "Pistol");
    s.SaveKey();
    // Switching to the rifle after the save means that a pistol in hand after the load must come
    // from the record.
    s.Tap(engine::KeyCode::Alpha1);
    s.Run(1.0f);
    ASSERT_EQ(s.ShownWeapon(), "Rifle");

    s.LoadKey();
    EXPECT_EQ(s.ShownWeapon(), "Pistol");
    // Gives a late report from the old holsters time to arrive; checking right after the load
    // alone would miss a weapon put away a few frames later.
    s.Run(1.5f);
    EXPECT_EQ(s.ShownWeapon(), "Pistol");
    EXPECT_EQ(s.Weapons().GetActiveWeaponIndex(), 1);
    EXPECT_EQ(s.Equipped(), (std::vector<std::string>{"Rifle", "Pistol"}));
    const shooter::Weapon* rifle = s.Weapons().GetWeapon(std::string_view("Rifle"));
    EXPECT_FALSE(rifle->GetObject().ActiveSelf()) << "the weapon drawn before the load is put away";
}

// Death is the case in which the rig is not kept: the old one goes, a new one is made and filled
// from the save, and the scene's own rig then finds the place taken and removes itself. Exactly
// one must remain.
TEST(GameSave, ALoadAfterDeathRecreatesTheRigFromItsTemplate) {
    Stops s;
    s.PickUp("Rifle");
    s.Run(0.2f);
    s.SaveKey();
    const engine::Ref<engine::Object> oldRig = SaveData::instance;
    s.Stats().ApplyDamage(500);
    s.Step();
    ASSERT_TRUE(shooter::PlayerStats::isPlayerDead);

    s.LoadKey();
    EXPECT_EQ(oldRig, nullptr) << "the dead player's rig is gone";
    ASSERT_NE(SaveData::instance, nullptr);
    // The new rig must be persistent like the one it replaces, or the next scene change would
    // destroy it with its scene.
    EXPECT_TRUE(SaveData::instance->IsPersistent());
    EXPECT_FALSE(shooter::PlayerStats::isPlayerDead);
    EXPECT_TRUE(s.log.Contains("Destroy player duplicate. Player instance already exists"))
        << "the reloaded scene's own rig gives way to the re-created one";
    EXPECT_EQ(s.world.FindAll<BkInventory::RegisterPlayerInstance>().size(), 1u);
    EXPECT_EQ(&s.world.FindFirst<BkInventory::RegisterPlayerInstance>()->GetObject(),
              SaveData::instance.Get());
    EXPECT_EQ(s.world.FindAll<shooter::PlayerStats>().size(), 1u);
    // The save was made unhurt, so full health is also what a fresh rig would have. The rifle in
    // the holster is what shows that the record was applied.
    EXPECT_EQ(s.Stats().health, shooter::PlayerStats::kMaxHealth);
    EXPECT_EQ(s.Equipped(), (std::vector<std::string>{"Rifle", ""}));
    // A game-over still pending from the earlier death would switch the player off during this
    // half second.
    s.Run(0.5f);
    EXPECT_TRUE(s.Player().ActiveInHierarchy()) << "no game-over for the living player";
    EXPECT_EQ(s.ShownWeapon(), "Rifle");
    EXPECT_EQ(s.Stats().health, shooter::PlayerStats::kMaxHealth);
}

TEST(GameSave, WithoutASaveTheLoadLeavesTheSceneAsBuilt) {
    Stops s;
    // Taken before the wood is spawned, so equality after the load means that the extra item went
    // with the old scene.
    const auto loose = s.Loose();
    s.Stats().health = 30;
    s.Spawn("Wood", {5.0f, 0.1f, 5.0f});
    s.LoadKey();
    EXPECT_TRUE(s.log.Contains("No save data found data found"));
    EXPECT_FALSE(SaveData::loadDataTrigger);
    EXPECT_EQ(s.Loose(), loose) << "the scene as its builder makes it";
    EXPECT_EQ(s.Stats().health, 30) << "the surviving rig untouched";
    // Further frames must not start another attempt, so the count of opening lines stays at one.
    s.Run(0.2f);
    EXPECT_EQ(std::count(s.log.Lines().begin(), s.log.Lines().end(), "Attemp to load player save"), 1);
}

TEST(GameSave, ItemsInTheOpenLootGridAreSavedOnceWithTheirBox) {
    Stops s;
    s.PickUp("Rifle Ammo");
    BkInventory::LootBox& crate = s.Crate();
    const auto loot = Stops::Contents(crate);
    // Opening the crate puts its loot in the inventory's grids next to what the player carries. A
    // save made now could record those items twice, as carried and as the crate's.
    s.Inventory().SearchLootBox(&crate);
    s.Step();
    // Makes sure that the loot really is in the open grid, or the rest of the test would prove
    // nothing.
    ASSERT_EQ(s.Inventory().FindItemsLeftInLoot().size(), loot.size());
    s.SaveKey();

    // The files are read directly so that a duplicate is caught in the record itself, whatever the
    // load would make of it.
    const auto inventory = BkInventory::SaveFiles::Read<BkInventory::InventoryData>("Junction_inventoryData");
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->itemNames, (std::vector<std::string>{"Rifle Ammo"}));
    const auto boxes = BkInventory::SaveFiles::Read<BkInventory::LootBoxData>("Junction_lootboxData");
    ASSERT_TRUE(boxes);
    // Each box has one string here, a bar list of its titles, so it is split before counting; the
    // crate is the first box.
    EXPECT_EQ(BkInventory::BarList::Read(boxes->itemNames[0]).size(), loot.size());

    BkInventory::InventoryManager::showInventory = false;
    s.Step();
    s.LoadKey();
    EXPECT_EQ(Stops::Contents(s.Crate()), loot);
    EXPECT_EQ(s.Carried(), (std::vector<std::tuple<std::string, int, int, int>>{{"Rifle Ammo", 30, 0, 0}}));
}

// Entries are matched to boxes by name, and a repeated name adds up: the first gives the crate
// three medkits and the third adds 20 wood. Shed has no box in this scene, so its grenade goes
// nowhere, and the unknown title is skipped with a line in the log.
TEST(GameSave, LootGoesToEveryBoxOfASavedNameAndNoneToTheOthers) {
    Stops s;
    // A real save comes first because a set with a file missing is refused as a whole; then just
    // the loot file is replaced.
    s.SaveKey();
    BkInventory::LootBoxData d;
    d.lootBoxSceneNames = "Junction Crate|Shed|Junction Crate|";
    d.itemNames = {"Medkit|", "Grenade|", "Wood|Bogus|"};
    d.stackSize = {"3|", "1|", "20|1|"};
    ASSERT_TRUE(BkInventory::SaveFiles::Write("Junction_lootboxData", d));
    s.LoadKey();
    EXPECT_EQ(Stops::Contents(s.Crate()),
              (std::vector<std::pair<std::string, int>>{{"Medkit", 3}, {"Wood", 20}}));
    EXPECT_TRUE(s.log.Contains("Find item with arg: Bogus Item not found in database"));
    const auto* body = s.world.FindFirst<shooter::SoldierNPC>()->GetComponent<BkInventory::LootBox>();
    EXPECT_TRUE(body->lootBoxItems.empty()) << "no saved entry names the soldier's body";
}

TEST(GameSave, ASecondSaveControllerRemovesItself) {
    Stops s;
    SaveData* first = &s.Save();
    s.world.CreateObject("Another Save Controller").AddComponent<SaveData>();
    // The newcomer removes itself when a frame runs, so it cannot be counted as gone before this
    // step.
    s.Step();
    ASSERT_EQ(s.world.FindAll<SaveData>().size(), 1u);
    EXPECT_EQ(SaveData::saveInstance, first);
    // The next scene's own controller takes over once the first is gone with its scene.
    s.world.LoadScene(s.stops.outpost);
    s.Step();
    s.Step();
    EXPECT_EQ(SaveData::saveInstance, &s.Save());
}

// Items are placed in the order of the list, so the wood takes (0, 0) and the ammunition after it
// finds the cell occupied. A failed item is dropped alone and does not stop the rest of the load.
TEST(GameSave, ACopyWithNoRoomAtItsSlotIsRemovedWithALine) {
    Stops s;
    const auto loose = s.Loose();
    s.SaveKey();
    // Slot (50, 50) is no cell; two items on (0, 0) cannot both lie there.
    BkInventory::InventoryData d(
        {"Medkit", "Wood", "Rifle Ammo"}, {1, 10, 30},
        {engine::Vec2(50.0f, 50.0f), engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 0.0f)}, -1);
    ASSERT_TRUE(BkInventory::SaveFiles::Write("Junction_inventoryData", d));
    s.LoadKey();
    EXPECT_TRUE(s.log.Contains("Load: \"Medkit\" has no room at slot (50, 50); it is removed"));
    EXPECT_TRUE(s.log.Contains("Load: \"Rifle Ammo\" has no room at slot (0, 0); it is removed"));
    EXPECT_EQ(s.Carried(), (std::vector<std::tuple<std::string, int, int, int>>{{"Wood", 10, 0, 0}}));
    // The rejected copies are looked for after a frame, once their removal has had time to take
    // effect.
    s.Step();
    EXPECT_EQ(s.Loose(), loose) << "no stray copy left lying in the world";
}

}  // namespace
}  // namespace savetest
