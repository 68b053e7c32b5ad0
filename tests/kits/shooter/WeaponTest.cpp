// The kit's weapons: shots along the main camera's look ray that hurt what they meet, ammunition
// taken from the inventory's ammo stacks (a used-up stack removed), fire input and its guards, and
// the grenade thrown from the grenade weapon.

#include "content/InventoryRig.h"
#include "content/ItemTemplates.h"
#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/kits/shooter/Grenade.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/media/AudioSource.h"
#include "tests/kits/KitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using content::ItemTemplates;

// Builds a player's eye with a rifle in hand next to a working inventory, and checks what
// shooting, reloading and throwing do to soldiers, ammo stacks and the shot counter. The rifle
// starts with an empty magazine, so a test either puts stacks in the backpack or switches
// ammunition off. Shots and reloads act at once when called, while fire intervals, reload times
// and fuses need game time to run. The inventory window and player death flags are static and
// shared with the weapon code.
class WeaponTest : public ::testing::Test {
  protected:
    WeaponTest() : rig(content::InventoryRig::Build(world)), templates(ItemTemplates::Create(world)) {
        engine::Object& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.SetPosition({0.0f, 1.6f, 0.0f});
        eye.AddComponent<engine::Camera>();
        engine::Object& hand = world.CreateObject("Rifle", &eye);
        audio = hand.AddComponent<engine::AudioSource>();
        rifle = hand.AddComponent<shooter::Weapon>();
        rifle->weaponName = "Rifle";
        // Selects which stacks the rifle may load from; pistol rounds carry another id and are
        // left alone.
        rifle->ammoItemId = ItemTemplates::kRifleAmmo;
        rifle->magazineSize = 30;
        rifle->damage = 25.0f;
        // Tests that need the reload finished run 0.6 seconds to be past it.
        rifle->reloadTime = 0.5f;
        rifle->emptySound = engine::AudioClip::Make("click");
        // Counts the shots really fired, whether or not they hit anything; refused calls leave it
        // unchanged.
        rifle->onShot.AddListener([this] { ++shots; });
        Frame();
    }

    // A stack of `count` rounds of the item titled `title`, placed in the backpack.
    BkInventory::Item* Stack(const char* title, int count) {
        engine::Object* copy = ItemTemplates::Spawn(world, templates, title);
        auto* item = copy->GetComponent<BkInventory::Item>();
        item->stackSize = count;
        // A stack that found no room would make the later counts meaningless, so the failure is
        // reported here.
        EXPECT_TRUE(rig.inventory->AddItem(item));
        return item;
    }
    shooter::SoldierNPC* Soldier(float z) {
        engine::Object& o = world.CreateObject("Soldier");
        o.SetPosition({0.0f, 0.0f, z});
        auto* body = o.AddComponent<engine::CapsuleCollider>();
        // The object's position is at the feet, so the capsule is raised to cover the body.
        body->center = {0.0f, 1.0f, 0.0f};
        return o.AddComponent<shooter::SoldierNPC>();
    }
    void Frame() { world.Step(kittest::kFrame); }
    // Looks for this very stack rather than one of the same kind, and skips empty entries.
    bool Placed(const BkInventory::Item* item) const {
        return std::any_of(rig.inventory->inventoryItems.begin(), rig.inventory->inventoryItems.end(),
                           [&](const auto& p) { return p != nullptr && p->item == item; });
    }

    // Members are initialised in this order: the world reference needs the scene, and the rig and
    // templates are built in that world.
    kittest::KitScene scene;
    engine::World& world = scene.world;
    content::InventoryRig rig;
    std::vector<engine::Object*> templates;
    engine::AudioSource* audio = nullptr;
    shooter::Weapon* rifle = nullptr;
    int shots = 0;
};

// The magazine needs 30 rounds: 10 come from the first rifle stack, which is then used up and
// removed, and 20 from the second, leaving 10. The pistol stack between them is skipped.
TEST_F(WeaponTest, ReloadTakesRoundsStackByStackAndRemovesTheUsedUpOnes) {
    BkInventory::Item* first = Stack("Rifle Ammo", 10);
    BkInventory::Item* pistolRounds = Stack("Pistol Ammo", 15);
    BkInventory::Item* second = Stack("Rifle Ammo", 30);
    Frame();
    EXPECT_EQ(rifle->AmmoInInventory(), 40);

    rifle->Reload();
    // No time has passed since the call, so the rounds move when the reload starts and not when it
    // ends.
    EXPECT_EQ(rifle->currentAmmo, 30);
    EXPECT_FALSE(Placed(first));
    EXPECT_EQ(second->stackSize, 10);
    EXPECT_EQ(pistolRounds->stackSize, 15);
    Frame();
    EXPECT_EQ(rifle->AmmoInInventory(), 10);
    EXPECT_TRUE(Placed(second));

    // A full magazine takes nothing; a part-empty one only what is missing.
    rifle->Reload();
    EXPECT_EQ(second->stackSize, 10);
    rifle->currentAmmo = 26;
    // Lets the earlier reload run out before the next one is asked for.
    scene.Run(0.6f);
    rifle->Reload();
    EXPECT_EQ(rifle->currentAmmo, 30);
    // Four rounds were missing from 26, so the stack of 10 drops to 6.
    EXPECT_EQ(second->stackSize, 6);
}

TEST_F(WeaponTest, AShotHurtsWhatTheLookRayMeetsFirstAndPassesThroughTriggers) {
    // Keeps the empty magazine from turning the shot into a reload.
    rifle->usesAmmo = false;
    shooter::SoldierNPC* soldier = Soldier(10.0f);
    // Stands across the look ray in front of the soldier, so the shot only reaches him if triggers
    // are ignored.
    scene.Box("Fog Volume", {0.0f, 1.6f, 5.0f}, {4.0f, 4.0f, 1.0f})
        .GetComponent<engine::BoxCollider>()
        ->isTrigger = true;
    Frame();
    rifle->Shoot();
    // 100 health less the rifle's 25 damage.
    EXPECT_EQ(soldier->health, 75.0f);
    EXPECT_EQ(shots, 1);

    // Within the fire interval nothing happens; a wall in the way takes the next shot.
    rifle->Shoot();
    EXPECT_EQ(shots, 1);
    // Solid, and nearer than the soldier: 6 units against 10.
    scene.Box("Wall", {0.0f, 1.6f, 6.0f}, {4.0f, 4.0f, 0.5f});
    scene.Run(0.2f);
    rifle->Shoot();
    // The shot into the wall still counts as fired.
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(soldier->health, 75.0f);
}

TEST_F(WeaponTest, AnEmptyWeaponReloadsInsteadOfFiringAndClicksWithNothingToLoad) {
    // Nothing in the magazine and nothing in the backpack: only the click is left.
    rifle->Shoot();
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(audio->CountPlays("click"), 1);

    Stack("Rifle Ammo", 5);
    Frame();
    rifle->Shoot();
    EXPECT_EQ(shots, 0);
    // The five rounds are in the magazine already, but firing has to wait for the reload time.
    EXPECT_EQ(rifle->currentAmmo, 5);
    EXPECT_TRUE(rifle->IsReloading());
    scene.Run(0.6f);
    rifle->Shoot();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(rifle->currentAmmo, 4);
}

TEST_F(WeaponTest, FireInputIsIgnoredWhileTheWindowIsOpenOrThePlayerIsDead) {
    rifle->usesAmmo = false;
    rifle->fireInterval = 0.1f;
    scene.GetInput().SetMouseButton(0, true);
    // At 0.1 seconds a shot, half a second gives about five; the bounds leave one either way for
    // frame rounding.
    scene.Run(0.5f);
    // Held down, an automatic weapon fires once per interval.
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 6);

    const struct {
        bool window;
        bool dead;
    } guards[] = {{true, false}, {false, true}};
    // Both flags are written in each pass, so the second pass tests death with the window closed
    // again. The fire button stays held from above throughout.
    for (const auto& g : guards) {
        BkInventory::InventoryManager::showInventory = g.window;
        shooter::PlayerStats::isPlayerDead = g.dead;
        const int before = shots;
        scene.Run(0.5f);
        // The guards have to stop a direct call as well as the button.
        rifle->Shoot();
        EXPECT_EQ(shots, before) << g.window << g.dead;
    }
}

TEST_F(WeaponTest, TheGrenadeWeaponThrowsACopyThatBlowsUpOncePerCharacter) {
    engine::Object& model = world.CreateTemplate("Grenade Body");
    model.AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* body = model.AddComponent<engine::Rigidbody>();
    // Without gravity and with no throw force the copy stays where it appears, which keeps the
    // blast distance exact.
    body->useGravity = false;
    auto* fuse = model.AddComponent<shooter::Grenade>();
    fuse->fuseTime = 1.0f;
    fuse->explosionRadius = 5.0f;
    fuse->damage = 40.0f;
    auto* thrower = rifle->GetObject().AddComponent<shooter::GrenadeWeapon>();
    thrower->grenadeTemplate = &model;
    thrower->throwForce = 0.0f;
    // Shares its object with the grenade weapon, so it is switched off to leave one weapon active.
    rifle->SetEnabled(false);

    // A soldier with two body parts right where the grenade will lie.
    shooter::SoldierNPC* soldier = Soldier(3.0f);
    for (float y : {1.0f, 1.6f}) {
        engine::Object& part = world.CreateObject("Part", &soldier->GetObject());
        part.SetLocalPosition({0.0f, y, 0.0f});
        part.AddComponent<engine::SphereCollider>()->radius = 0.2f;
    }
    // With the root capsule off, the blast can find the soldier only through his two parts.
    soldier->GetObject().GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    // At height 1.3 the grenade is 0.3 from the centre of either part.
    rifle->GetObject().SetPosition({0.0f, 1.3f, 3.0f});
    Frame();

    thrower->Shoot();
    std::vector<shooter::Grenade*> thrown = world.FindAll<shooter::Grenade>();
    // One copy only: the template itself does not turn up in the search.
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->GetObject().Position(), rifle->GetObject().Position());
    // Just past the one second fuse.
    scene.Run(1.1f);
    EXPECT_TRUE(world.FindAll<shooter::Grenade>().empty());
    // 1.3 units from the soldier's feet: 40 × (1 − 1.3 / 5), once for both body parts.
    EXPECT_NEAR(soldier->health, 100.0f - 40.0f * (1.0f - 1.3f / 5.0f), 1e-3f);
}

TEST_F(WeaponTest, AThrownGrenadeIsPushedAlongTheHandsForwardAxis) {
    engine::Object& model = world.CreateTemplate("Grenade Body");
    model.AddComponent<engine::SphereCollider>()->radius = 0.1f;
    model.AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* thrower = world.CreateObject("Grenade Hand").AddComponent<shooter::GrenadeWeapon>();
    // A quarter turn to the right makes the hand's forward axis +x, so a throw along the world's
    // +z would show up.
    thrower->GetObject().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    thrower->grenadeTemplate = &model;
    thrower->throwForce = 10.0f;
    Frame();
    thrower->Shoot();
    scene.Run(0.1f);
    auto* grenade = world.FindAll<engine::Rigidbody>().back();
    EXPECT_NEAR(grenade->velocity.x, 10.0f, 1e-3f);
    EXPECT_NEAR(grenade->velocity.z, 0.0f, 1e-3f);
    // About one unit is covered in 0.1 seconds at speed 10; half of that is asked for.
    EXPECT_GT(grenade->GetObject().Position().x, 0.5f);
}

}  // namespace
