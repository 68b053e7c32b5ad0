// The default game's levels share one player: the rig the run's first level copies from the
// template keeps across every load with what it carries, each level wires its own references to it,
// and a load after the player's death makes the player again from the template.

#include "content/BuildList.h"
#include "content/SceneNames.h"
#include "inventory/AssetsDatabase.h"
#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "persistence/RegisterPlayerInstance.h"
#include "persistence/SaveData.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/ui/Button.h"
#include "tests/persistence/StopsFixture.h"
#include "train/GunController.h"
#include "train/SpiderController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BkInventory::SaveData;
using content::SceneNames::kGameplay;
using content::SceneNames::kSecondLevel;

class GameLevels : public ::testing::Test {
  protected:
    GameLevels() { content::AddBuildList(world); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(savetest::kFrame);
        }
    }
    // Loads a level and gives it three frames before a test looks at it. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
    void Enter(int scene) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        Step(3);
    }
    // The key is down for one whole frame and up for the next, so both the press and the release
    // are seen.
    void Tap(engine::KeyCode key) {
        engine::Input& input = world.Service<engine::Input>();
        input.PressKey(key);
        Step();
        input.ReleaseKey(key);
        Step();
    }
    // The player's body, when there is exactly one.
    engine::Object* Body() {
        const auto controllers = world.FindAll<shooter::PlayerController>();
        // No player and several players both give null, so a non-null result is in itself the
        // check that there is one.
        return controllers.size() == 1 ? &controllers[0]->GetObject() : nullptr;
    }
    // Titles come in inventory order, so comparing two results also compares the order of the
    // items. The scene must hold an inventory, as the search result is used unchecked.
    std::vector<std::string> Carried() {
        std::vector<std::string> titles;
        for (const auto& placed : world.FindFirst<BkInventory::BkInventory>()->inventoryItems) {
            if (placed != nullptr && placed->item != nullptr) {
                titles.push_back(placed->item->title);
            }
        }
        return titles;
    }

    // Members are destroyed in reverse order: the world goes first, while the scratch folder and
    // the class-wide state it may still use are there.
    engine::FreshClassWideState fresh;
    savetest::ScratchFolder folder;
    engine::World world{engine::WorldDef::Defaults()};
};

TEST_F(GameLevels, OneRigCarriesItsItemsThroughEveryLevelAndEachLevelWiresToIt) {
    Enter(kGameplay);
    // Held from the first level on, this reference is what every later SaveData::instance is
    // compared with.
    const engine::Ref<engine::Object> rig = SaveData::instance;
    ASSERT_NE(rig, nullptr) << "the first level's copy registers";
    ASSERT_NE(Body(), nullptr) << "one player";
    const std::vector<std::string> start = Carried();
    EXPECT_EQ(start.size(), 3u) << "the template's start items";
    // Something picked up on the line is still carried back from the depot.
    const BkInventory::Item* rifle = world.FindFirst<BkInventory::AssetsDatabase>()->FindItem("Rifle");
    ASSERT_NE(rifle, nullptr);
    // The inventory is given a copy, so the database's own rifle stays where it is for later
    // look-ups.
    engine::Object& copy = world.Instantiate(rifle->GetObject());
    ASSERT_TRUE(world.FindFirst<BkInventory::BkInventory>()->AddItem(copy.GetComponent<BkInventory::Item>()));
    const std::vector<std::string> carried = Carried();

    // Three kinds of load: on to another level, back to the first, and the first again over
    // itself.
    for (const int scene : {kSecondLevel, kGameplay, kGameplay}) {
        Enter(scene);
        SCOPED_TRACE("scene " + std::to_string(scene));
        EXPECT_EQ(SaveData::instance, rig) << "the same rig";
        EXPECT_EQ(world.FindAll<BkInventory::RegisterPlayerInstance>().size(), 1u);
        ASSERT_NE(Body(), nullptr) << "one player";
        EXPECT_TRUE(Body()->IsChildOf(*rig));
        EXPECT_EQ(Carried(), carried);
        const shooter::PlayerStats& stats = *Body()->GetComponent<shooter::PlayerStats>();
        ASSERT_NE(stats.UIG, nullptr) << "this level's game over";
        EXPECT_EQ(stats.UIG->Name(), content::SceneNames::kGameOverPanel);
        // The panel must belong to the level and not to the kept rig, so a reference left from the
        // level before would be wrong; hence the check after every load.
        EXPECT_FALSE(stats.UIG->IsPersistent());
        EXPECT_NE(stats.respawnPoint, nullptr);
        // The spider and the gun are looked up only in the gameplay level, where both must point
        // at the body that came through the load.
        if (scene == kGameplay) {
            EXPECT_EQ(world.FindFirst<SpiderController>()->Player, Body());
            EXPECT_EQ(world.FindFirst<GunController>()->PlayerObejct, Body());
        }
    }
    // Nothing of a level stays behind on the rig: its controls went with the level.
    EXPECT_EQ(world.FindAll<GunController>().size(), 1u);
    std::size_t pauseButtons = 0;
    for (engine::Object* o : world.AllObjects()) {
        pauseButtons += o->Name() == "Pause Button" ? 1 : 0;
    }
    // The last load was the gameplay level, so one button is that level's own; a second would be
    // left over from an earlier load.
    EXPECT_EQ(pauseButtons, 1u);
}

TEST_F(GameLevels, ALoadAfterDeathMakesThePlayerAgainFromTheTemplateAndTheLevelWiresToIt) {
    Enter(kGameplay);
    // The save is made while the player is alive, with the three start items; the F9 below loads
    // it.
    Tap(engine::KeyCode::F5);
    const engine::Ref<engine::Object> oldRig = SaveData::instance;
    ASSERT_NE(Body(), nullptr);
    Body()->GetComponent<shooter::PlayerStats>()->ApplyDamage(500);
    Step();
    // The flag is class-wide and does not go away with the dead player's rig, so the load has to
    // clear it; that is checked below.
    ASSERT_TRUE(shooter::PlayerStats::isPlayerDead);

    Tap(engine::KeyCode::F9);
    Step(3);
    // The reference reads null once its object is destroyed. This is checked apart from the new
    // instance, so bringing the old rig back to life would not pass.
    EXPECT_EQ(oldRig, nullptr) << "the dead player's rig is gone";
    ASSERT_NE(SaveData::instance, nullptr);
    EXPECT_TRUE(SaveData::instance->IsPersistent());
    EXPECT_FALSE(shooter::PlayerStats::isPlayerDead);
    ASSERT_NE(Body(), nullptr) << "one player";
    EXPECT_TRUE(Body()->IsChildOf(*SaveData::instance));
    EXPECT_EQ(Body()->GetComponent<shooter::PlayerStats>()->health, shooter::PlayerStats::kMaxHealth);
    EXPECT_EQ(Carried().size(), 3u) << "the saved inventory";
    EXPECT_EQ(world.FindFirst<SpiderController>()->Player, Body())
        << "the reloaded level wires to the new rig";
}

TEST_F(GameLevels, StartingOverFromTheMenuForgetsWhatTheLevelsKept) {
    Enter(kGameplay);
    world.FindFirst<SaveData>()->SaveLevelPeristence();
    const std::vector<std::string> kept = folder.Names();
    // Without at least one file the loop at the end would have nothing to check and would pass by
    // itself.
    ASSERT_FALSE(kept.empty());

    Enter(content::SceneNames::kMainMenu);
    world.FindByName("New Game Button")->GetComponent<engine::Button>()->onClick.Invoke();
    // The frame lets the first click take effect before the start button is looked up.
    Step();
    engine::Object* start = world.FindByName("Start Button");
    ASSERT_NE(start, nullptr);
    start->GetComponent<engine::Button>()->onClick.Invoke();
    // No frame runs after the last click, so the files must be gone by the time its handler
    // returns.
    for (const std::string& name : kept) {
        EXPECT_FALSE(folder.Has(name)) << name;
    }
}

}  // namespace
