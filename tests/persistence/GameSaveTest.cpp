// The save key writes the scene's whole state and the load key brings it back over the scene built
// afresh: the player's statistics, pose and look, what the inventory holds and where, the weapon in
// hand, the loose items, the loot, the soldiers and the zombies.

#include "inventory/GridSlot.h"
#include "npc/CoverList.h"
#include "persistence/RegisterPlayerInstance.h"
#include "tests/persistence/StopsFixture.h"

namespace savetest {
namespace {

using BkInventory::SaveData;
using engine::Quat;
using engine::Vec3;

// The engine keeps rotations normalised, which may move the last bit.
void ExpectNear(Quat actual, Quat expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}

shooter::SoldierNPC& Soldier(const Stops& s) { return *s.world.FindFirst<shooter::SoldierNPC>(); }
shooter::ZombieNPC& Zombie(const Stops& s) { return *s.world.FindFirst<shooter::ZombieNPC>(); }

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
    look.targetDirection = {-12.0f, 0.0f};
    look.mouseAbsolute = {35.0f, 12.0f};
    look.smoothMouse = {0.5f, -0.25f};
    // The rifle goes to the primary holster and is drawn; the pistol stays in the backpack.
    s.PickUp("Rifle");
    s.Inventory().autoEquipItems = false;
    s.PickUp("Pistol");
    s.PickUp("Rifle Ammo").stackSize = 17;
    s.Inventory().autoEquipItems = true;
    s.Spawn("Medkit", {1.0f, 0.1f, 1.5f}).stackSize = 2;
    BkInventory::LootBox& crate = s.Crate();
    ASSERT_EQ(crate.lootBoxItems.size(), 3u) << "the medkit and two random items";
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
    s.Run(0.2f);
    ASSERT_EQ(s.ShownWeapon(), "Rifle");

    const shooter::PlayerStats saved = stats;
    const Quat camera = s.CameraHolder().FindChild("Main Camera")->Rotation();
    const auto carried = s.Carried();
    const auto loose = s.Loose();
    const auto loot = Stops::Contents(crate);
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
    s.Inventory().RemoveItem(s.Placed("Rifle Ammo"));
    s.Inventory().DropItem(s.Placed("Pistol"));
    crate.lootBoxItems.clear();
    soldier.GetObject().SetPosition({0.0f, 0.0f, 30.0f});
    zombie.isWorried = false;
    s.Step();
    s.log.Clear();
    s.LoadKey();

    EXPECT_TRUE(s.log.Contains("Attemp to load player save"));
    EXPECT_TRUE(s.log.Contains("Load started"));
    EXPECT_FALSE(SaveData::loadDataTrigger);
    EXPECT_EQ(s.SceneName(), content::RailStops::kDepot);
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
    EXPECT_EQ(s.Equipped(), (std::vector<std::string>{"Rifle", ""}));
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
    EXPECT_EQ(back.GetObject().Position(), soldierAt + Vec3(0.0f, 1.0f, 0.0f)) << "raised a unit";
    ExpectNear(back.GetObject().Rotation(), soldierFacing);
    EXPECT_EQ(back.lookPosition, Vec3(19.0f, 1.6f, 40.0f));
    EXPECT_EQ(back.NPCNameInDatabase, content::RailStops::kSoldierName);
    ASSERT_EQ(s.world.FindAll<shooter::ZombieNPC>().size(), 1u);
    EXPECT_EQ(Zombie(s).GetObject().Position(), zombieAt) << "not raised";
    ExpectNear(Zombie(s).GetObject().Rotation(), zombieFacing);
    EXPECT_TRUE(Zombie(s).isWorried);
    EXPECT_TRUE(BraskFPS::CoverList::sceneActiveNPC.empty()) << "the restored soldier joins as it starts";

    // Later frames keep all of it: nothing placed twice, the weapon still drawn, no new loot.
    const Vec3 look0 = back.lookPosition;
    s.Run(1.0f);
    EXPECT_EQ(s.Carried(), carried);
    EXPECT_EQ(s.ShownWeapon(), "Rifle");
    EXPECT_EQ(Stops::Contents(s.Crate()), loot);
    EXPECT_EQ(Soldier(s).lookPosition, look0) << "a started soldier keeps the look point it was given";
    EXPECT_EQ(BraskFPS::CoverList::sceneActiveNPC.size(), 1u);
    EXPECT_EQ(s.world.FindAll<BkInventory::RegisterPlayerInstance>().size(), 1u) << "one rig";
}

}  // namespace
}  // namespace savetest
