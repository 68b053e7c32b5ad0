// The weapon slots put away the shown weapon when its item leaves an equipment panel.

#include "inventory/Item.h"
#include "platform/core/Engine.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "player/SoundManager.h"
#include "player/WeaponManager.h"

#include <gtest/gtest.h>

namespace {

struct WeaponScene {
    WeaponScene() {
        engine::Object& s = world.CreateObject("Sounds");
        audio = s.AddComponent<engine::AudioSource>();
        s.AddComponent<SoundManager>()->weaponHide = engine::AudioClip::Make("hide");
        manager = world.CreateObject("Player").AddComponent<BraskFPS::WeaponManager>();
        for (const char* name : {"Rifle", "Pistol"}) {
            auto* weapon = world.CreateObject(name).AddComponent<shooter::Weapon>();
            weapon->weaponName = name;
            manager->weapons.emplace_back(weapon);
        }
        world.Step(0.02f);
        item = world.CreateObject("Rifle Item").AddComponent<BkInventory::Item>();
        item->title = "Rifle";
    }
    engine::World world;
    engine::AudioSource* audio = nullptr;
    BraskFPS::WeaponManager* manager = nullptr;
    BkInventory::Item* item = nullptr;
};

TEST(WeaponManagerRemoval, HidesTheShownWeaponOnlyWhenItIsTheItems) {
    const struct {
        int shown;  // -1: none
        bool hidden;
    } cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto& c : cases) {
        WeaponScene scene;
        if (c.shown >= 0) {
            scene.manager->activeWeapon = scene.manager->weapons[static_cast<std::size_t>(c.shown)];
        }
        scene.manager->EquipmentPanelDisableRemovedWeapon(scene.item);
        EXPECT_EQ(scene.audio->CountPlays("hide"), c.hidden ? 1 : 0) << c.shown;
        if (c.hidden) {
            EXPECT_EQ(scene.manager->activeWeapon, nullptr);
            EXPECT_FALSE(scene.manager->weapons[0]->GetObject().ActiveSelf());
        } else if (c.shown >= 0) {
            EXPECT_EQ(scene.manager->activeWeapon, scene.manager->weapons[static_cast<std::size_t>(c.shown)]);
        }
    }
}

TEST(WeaponManagerRemoval, NoItemOrNoWeaponsChangesNothing) {
    WeaponScene scene;
    scene.manager->activeWeapon = scene.manager->weapons[0];
    scene.manager->EquipmentPanelDisableRemovedWeapon(static_cast<BkInventory::Item*>(nullptr));
    EXPECT_EQ(scene.manager->activeWeapon, scene.manager->weapons[0]);
    scene.manager->weapons.clear();
    scene.manager->EquipmentPanelDisableRemovedWeapon(scene.item);
    EXPECT_NE(scene.manager->activeWeapon, nullptr);
}

}  // namespace
