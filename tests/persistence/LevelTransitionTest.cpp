// Walking through a way out of a stop keeps the stop's loose items and loot in its scene
// persistence files; coming back lays them over the stop built afresh, without new random loot.
// The rig of the run's first scene is the only one throughout.

#include "content/ItemTemplates.h"
#include "persistence/LevelPoint.h"
#include "persistence/LootBoxData.h"
#include "persistence/RegisterPlayerInstance.h"
#include "persistence/SaveFiles.h"
#include "platform/physics/BoxCollider.h"
#include "tests/persistence/StopsFixture.h"

namespace savetest {
namespace {

using BkInventory::SaveData;
using Contents = std::vector<std::pair<std::string, int>>;

// Puts the player inside the named volume: its physics step changes the scene after that frame,
// and the next frame is the new scene's first.
void WalkInto(Stops& s, const std::string& way) {
    // The volume is looked up in the scene loaded at this moment, so the caller must stand in the
    // stop that holds it. A failed assertion leaves only this helper; the calling test goes on.
    engine::Object* volume = s.world.FindByName(way);
    ASSERT_NE(volume, nullptr) << way;
    s.Player().SetPosition(volume->Position());
    s.Step();
    s.Step();
}

// Titles are compared whole and the first match in search order wins, so a caller cannot choose
// between two items of one title. Null means no item matched.
BkInventory::Item* LyingAbout(const Stops& s, std::string_view title) {
    for (BkInventory::Item* item : s.world.FindAll<BkInventory::Item>()) {
        if (item->title == title) {
            return item;
        }
    }
    return nullptr;
}

// Changes the Junction both ways, one item added to the floor and one taken from it, so a stop
// merely built afresh would not match the snapshots on the return.
TEST(LevelTransition, LeavingAndComingBackShowsTheSameItemsAndLoot) {
    Stops s;
    BkInventory::LootBox& crate = s.Crate();
    ASSERT_EQ(crate.lootBoxItems.size(), 3u)
        << "the medkit and two random items, on the first scene of the run";
    // The medkit taken from the crate and dropped on the floor; the food lying about picked up.
    BkInventory::Item* medkit = crate.lootBoxItems.front().Get();
    // The raw pointer is taken before the erase, which destroys the front entry. The crate goes
    // from three items to two, the number its log line names on the return.
    crate.lootBoxItems.erase(crate.lootBoxItems.begin());
    ASSERT_TRUE(s.Inventory().AddItem(medkit));
    s.Inventory().DropItem(s.Placed("Medkit"));
    ASSERT_TRUE(s.Inventory().AddItem(LyingAbout(s, "Canned Food")));
    s.Step();
    const auto loose = s.Loose();
    // What remains in the crate was drawn at random, so the expected loot is recorded here instead
    // of being written out.
    const Contents loot = Stops::Contents(s.Crate());

    WalkInto(s, "To Outpost");
    ASSERT_EQ(s.SceneName(), content::RailStops::kOutpost);
    // Both names begin with the scene left, not the one entered.
    EXPECT_TRUE(s.folder.Has("Junction_persistenceItems"));
    EXPECT_TRUE(s.folder.Has("Junction_persistenceLoot"));
    EXPECT_FALSE(s.folder.Has("Junction_playerData")) << "a transition is no game save";
    EXPECT_EQ(Stops::Contents(s.Crate()), (Contents{{"Pistol Ammo", 15}}))
        << "no random loot once a rig is registered";
    EXPECT_EQ(s.Loose().size(), 2u) << "a stop never left shows its own contents";
    // Expected although the Outpost has no files yet: the line marks the attempt, not a record
    // found.
    EXPECT_TRUE(s.log.Contains("Loading scene persistence"));
    EXPECT_LT(engine::Length(s.Player().Position() - engine::Vec3(0.0f, 1.0f, 0.0f)), 0.05f)
        << "at the entry";
    EXPECT_NE(s.Placed("Canned Food"), nullptr) << "the rig carries what it carried";

    // Contains searches everything captured so far, so the lines of the first walk must go before
    // the second is judged.
    s.log.Clear();
    WalkInto(s, "To Junction");
    ASSERT_EQ(s.SceneName(), content::RailStops::kJunction);
    EXPECT_TRUE(s.log.Contains("Loading persistence data"));
    EXPECT_EQ(s.Loose(), loose) << "the dropped medkit lies where it was, the food is gone";
    EXPECT_EQ(Stops::Contents(s.Crate()), loot) << "the crate as it was left, no random loot added";
    EXPECT_TRUE(s.log.Contains("Loot box \"Junction Crate\": 2 items"));
    for (const std::string& name : s.folder.Names()) {
        EXPECT_FALSE(name.ends_with(".new") || name.ends_with(".commit")) << name;
    }
}

TEST(LevelTransition, ASecondRigInTheSceneEnteredRemovesItself) {
    Stops s;
    // Noted before the walk, because the counts below would also be one if the newcomer had
    // replaced the first rig.
    const engine::Ref<engine::Object> rig = SaveData::instance;
    ASSERT_NE(rig, nullptr);
    WalkInto(s, "To Outpost");
    EXPECT_TRUE(s.log.Contains("Destroy player duplicate. Player instance already exists"));
    EXPECT_EQ(SaveData::instance, rig);
    ASSERT_EQ(s.world.FindAll<BkInventory::RegisterPlayerInstance>().size(), 1u);
    EXPECT_EQ(&s.world.FindFirst<BkInventory::RegisterPlayerInstance>()->GetObject(), rig.Get());
    // Counting a second component type shows that the duplicate went as a whole, not just the
    // component that registers it.
    EXPECT_EQ(s.world.FindAll<shooter::PlayerStats>().size(), 1u);
    // The surviving rig comes from the Junction, so its levelPoint has to be set again to an
    // object of the scene now loaded.
    EXPECT_EQ(s.Inventory().levelPoint, s.world.FindByName("Entry")) << "the entry of the scene entered";
}

// The barrel has a collider and nothing of a player, and the player stays where it is; the change
// and the saving of the scene left run all the same.
TEST(LevelTransition, AnyColliderThatEntersTheVolumeChangesTheScene) {
    Stops s;
    engine::Object& barrel = s.world.CreateObject("Barrel");
    barrel.AddComponent<engine::BoxCollider>()->size = {0.6f, 1.0f, 0.6f};
    barrel.SetPosition(s.world.FindByName("To Outpost")->Position());
    s.Step();
    s.Step();
    EXPECT_EQ(s.SceneName(), content::RailStops::kOutpost);
    EXPECT_TRUE(s.folder.Has("Junction_persistenceItems"));
}

TEST(LevelTransition, TheFirstSceneOfARunNeverLoadsScenePersistence) {
    Stops s;
    const auto loose = s.Loose();
    // Makes the stored items differ from the scene as built; otherwise loading the file and
    // ignoring it would look alike.
    ASSERT_TRUE(s.Inventory().AddItem(LyingAbout(s, "Wood")));
    WalkInto(s, "To Outpost");
    ASSERT_TRUE(s.folder.Has("Junction_persistenceItems"));

    // A new run of the game, with the files of the last one still there.
    s.world.DestroyImmediate(*SaveData::instance);
    // With the rig destroyed and the static cleared, no instance is registered, and that is what
    // makes the next scene the first of a run.
    SaveData::instance = nullptr;
    s.log.Clear();
    s.world.LoadSceneNow(s.stops.junction);
    s.Step();
    EXPECT_FALSE(s.log.Contains("Loading scene persistence"));
    EXPECT_EQ(s.Loose(), loose) << "the wood picked up in the last run lies here again";
    EXPECT_EQ(s.Crate().lootBoxItems.size(), 3u) << "random loot again on the first scene";
}

TEST(LevelTransition, AnEntryPointNotSetToLoadKeepsTheScenesOwnContents) {
    Stops s;
    const content::RailStops& stops = s.stops;
    // The builder runs again at each load of the scene, twice in this test. It holds stops by
    // reference, which works because s outlives both loads.
    const int siding = s.world.AddScene("Siding", [&stops](engine::World& w) {
        w.CreateObject("Ground").AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
        w.FindByName("Ground")->SetPosition({0.0f, -0.5f, 0.0f});
        engine::Object& entry = w.CreateObject("Siding Entry");
        entry.SetPosition({5.0f, 1.0f, 5.0f});
        entry.AddComponent<BkInventory::LevelPoint>();
        w.CreateObject("Save Controller").AddComponent<SaveData>();
        content::ItemTemplates::Spawn(w, stops.itemTemplates, "Wood")->SetPosition({1.0f, 0.1f, 1.0f});
    });
    s.world.LoadScene(siding);
    s.Step();
    s.Step();
    ASSERT_EQ(s.SceneName(), "Siding");
    EXPECT_LT(engine::Length(s.Player().Position() - engine::Vec3(5.0f, 1.0f, 5.0f)), 0.05f)
        << "moved all the same";
    // The wood is picked up before the save by hand, so the stored record and the scene's own
    // contents disagree when the Siding is loaded again.
    ASSERT_TRUE(s.Inventory().AddItem(LyingAbout(s, "Wood")));
    s.Save().SaveLevelPeristence();
    ASSERT_TRUE(s.folder.Has("Siding_persistenceItems"));

    s.log.Clear();
    s.world.LoadScene(siding);
    s.Step();
    s.Step();
    EXPECT_FALSE(s.log.Contains("Loading scene persistence"));
    EXPECT_NE(LyingAbout(s, "Wood"), nullptr) << "the scene's own wood";
}

TEST(LevelTransition, ScenePersistenceLootGoesToTheBoxesByPosition) {
    Stops s;
    WalkInto(s, "To Outpost");
    // The Junction's boxes in search order: its crate, then the soldier's body. One entry only, naming
    // some other box, with a title the catalogue lacks and one stack size short.
    BkInventory::LootBoxData d;
    d.lootBoxSceneNames = "Elsewhere|";
    d.itemNames = {"Bogus|Medkit|Wood|Grenade|"};
    d.stackSize = {"5|2|-1|"};
    // Written only after the Junction was left, since leaving writes this same file and would
    // replace the record.
    ASSERT_TRUE(BkInventory::SaveFiles::Write("Junction_persistenceLoot", d));
    s.log.Clear();
    WalkInto(s, "To Junction");

    // The pairs kept are Bogus 5, Medkit 2 and Wood -1; Grenade has no size and is cut. Bogus has
    // no template and is dropped, Medkit gets 2, and Wood falls back to the 10 of its template.
    EXPECT_EQ(Stops::Contents(s.Crate()), (Contents{{"Medkit", 2}, {"Wood", 10}}))
        << "cut to the shorter list; a negative stack keeps the template's";
    // Counts the stored titles, before the cut and before the unknown one is dropped.
    EXPECT_TRUE(s.log.Contains("Loot box \"Junction Crate\": 4 items"));
    EXPECT_TRUE(
        s.log.Contains("Loot box \"Junction Crate\": 4 titles and 3 stack sizes; keeping the first 3"));
    EXPECT_TRUE(s.log.Contains("Find item with arg: Bogus Item not found in database"));
    // The body is second in search order and the record has one entry, so it loses its loot
    // instead of keeping what the scene gave it.
    const auto* body = s.world.FindFirst<shooter::SoldierNPC>()->GetComponent<BkInventory::LootBox>();
    EXPECT_TRUE(body->lootBoxItems.empty());
    EXPECT_TRUE(
        s.log.Contains("Loot box \"Soldier\" has no entry in the scene persistence; it is left empty"));
}

TEST(LevelTransition, ADamagedPersistenceFileLeavesTheScenesOwnItems) {
    Stops s;
    const auto loose = s.Loose();
    ASSERT_TRUE(s.Inventory().AddItem(LyingAbout(s, "Wood")));
    WalkInto(s, "To Outpost");
    // Cut off inside an array. The snapshot predates the pickup, so the wood has to lie there
    // again.
    s.folder.Put("Junction_persistenceItems", "{\"itemPos\":[");
    WalkInto(s, "To Junction");
    EXPECT_TRUE(HasLineStarting(s.log, "Save file \"Junction_persistenceItems\" is not valid JSON"));
    EXPECT_EQ(s.Loose(), loose);
}

TEST(LevelTransition, ClearingRemovesEveryScenesPersistenceAndOnlyThat) {
    Stops s;
    s.log.Clear();
    s.Save().ClearScenePersistence();
    // With no files at all the closing line stands alone: a missing file is not reported as a
    // failed deletion.
    EXPECT_EQ(s.log.Lines(), (std::vector<std::string>{"Persistence for all levels in build was removed"}));

    // Makes the game save that must still be there at the end.
    s.SaveKey();
    WalkInto(s, "To Outpost");
    WalkInto(s, "To Junction");
    ASSERT_TRUE(s.folder.Has("Outpost_persistenceLoot"));
    // A deletion that fails: something the folder cannot simply drop.
    s.folder.Remove("Outpost_persistenceItems");
    // The directory gets a child because std::filesystem::remove would delete an empty one as it
    // does a file.
    fs::create_directories(s.folder.Path() / "Outpost_persistenceItems" / "inside");
    s.log.Clear();
    s.Save().ClearScenePersistence();

    EXPECT_TRUE(
        s.log.Contains("Attemp to clear persistence for scene Outpost is failed. Probably, scene persistent "
                       "data not exist"));
    EXPECT_FALSE(s.folder.Has("Outpost_persistenceLoot")) << "the next deletion goes on";
    EXPECT_FALSE(s.folder.Has("Junction_persistenceItems"));
    EXPECT_FALSE(s.folder.Has("Junction_persistenceLoot"));
    EXPECT_TRUE(s.folder.Has("Junction_playerData")) << "the game save is not touched";
    // The closing line still comes last after a deletion that failed.
    EXPECT_EQ(s.log.Lines().back(), "Persistence for all levels in build was removed");
}

}  // namespace
}  // namespace savetest
