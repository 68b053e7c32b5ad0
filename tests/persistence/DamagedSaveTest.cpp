// A save set with a file missing, empty, malformed or holding lists of unequal length is not laid
// over the scene at all: one line for each bad file, the scene left as built, the pending load
// cleared, and no second attempt on the frames after.

#include "persistence/SaveFiles.h"
#include "tests/persistence/StopsFixture.h"

#include <algorithm>
#include <functional>

namespace savetest {
namespace {

using BkInventory::SaveData;
using BkInventory::SaveFiles;

// One row of the table. The test calls apply once for each entry in files and expects each of them
// to be reported with the same ending, so a row with two files needs damage that reads alike for
// both.
struct Damage {
    const char* name;
    // The files damaged, and how.
    std::vector<std::string> files;
    // Rows that damage the raw text use the folder; rows that only unbalance a record ignore it
    // and go through Rewrite.
    std::function<void(const ScratchFolder&, const std::string& file)> apply;
    // Each damaged file's line starts with the file's own quoted name and then this.
    const char* says;
};

// Reads a record, changes it and writes it back, so the file stays well formed and only the
// agreement between its lists is broken. A failed ASSERT returns from this function alone; the
// calling test carries on.
template <class Record>
void Rewrite(const std::string& file, const std::function<void(Record&)>& change) {
    auto record = SaveFiles::Read<Record>(file);
    ASSERT_TRUE(record) << file;
    change(*record);
    ASSERT_TRUE(SaveFiles::Write(file, *record));
}

// The lengths in the expected messages depend on what the scene holds when the test saves: one
// soldier, one carried item, three loose items and two loot boxes. A change to the scene or to the
// items picked up before the save changes these numbers.
const Damage kDamages[] = {
    {"Missing",
     {"Junction_charactersData"},
     [](const ScratchFolder& f, const std::string& file) { f.Remove(file); },
     " is missing"},
    {"Empty",
     {"Junction_inventoryData"},
     [](const ScratchFolder& f, const std::string& file) { f.Put(file, ""); },
     " is empty"},
    {"Blank",
     {"Junction_lootboxData"},
     [](const ScratchFolder& f, const std::string& file) { f.Put(file, " \r\n"); },
     " is empty"},
    {"Malformed",
     {"Junction_itemsLevelData"},
     [](const ScratchFolder& f, const std::string& file) { f.Put(file, "{\"itemPos\":[{\"x\":1,"); },
     " is not valid JSON"},
    {"NotARecord",
     {"Junction_charactersData"},
     [](const ScratchFolder& f, const std::string& file) { f.Put(file, "[1,2,3]"); },
     " does not hold a JSON object"},
    {"MemberMissing",
     {"Junction_inventoryData"},
     [](const ScratchFolder& f, const std::string& file) {
         // The lists are all empty and so equal in length, which leaves the absent member as the
         // thing to report.
         f.Put(file, "{\"itemNames\":[],\"stackSize\":[],\"itemGridPos\":[]}");
     },
     " lacks activeWeaponIndex"},
    {"SoldierListsDisagree",
     {"Junction_charactersData"},
     [](const ScratchFolder&, const std::string& file) {
         // The lengths are printed in the order of the names, so clearing the second list gives 1,
         // 0, 1, 1.
         Rewrite<BkInventory::CharactersData>(file, [](auto& d) { d.npcPos.clear(); });
     },
     ": npcName, npcPos, npcRot, npcLookAtTarget differ in length (1, 0, 1, 1)"},
    {"InventoryListsDisagree",
     {"Junction_inventoryData"},
     [](const ScratchFolder&, const std::string& file) {
         Rewrite<BkInventory::InventoryData>(file, [](auto& d) { d.stackSize.push_back(4); });
     },
     ": itemNames, stackSize, itemGridPos differ in length (1, 2, 1)"},
    {"ItemListsDisagree",
     {"Junction_itemsLevelData"},
     [](const ScratchFolder&, const std::string& file) {
         Rewrite<BkInventory::LevelData>(file, [](auto& d) { d.itemRot.pop_back(); });
     },
     ": itemPos, itemRot, itemName, itemStackSize differ in length (3, 2, 3, 3)"},
    {"MoreBoxNamesThanBoxes",
     {"Junction_lootboxData"},
     [](const ScratchFolder&, const std::string& file) {
         // The names are one bar list, so this adds a third name while the two per-box lists still
         // hold two entries.
         Rewrite<BkInventory::LootBoxData>(file, [](auto& d) { d.lootBoxSceneNames += "Shed|"; });
     },
     ": lootBoxSceneNames names 3 loot boxes, itemNames and stackSize hold 2"},
    {"TitlesAndStacksDisagree",
     {"Junction_lootboxData"},
     [](const ScratchFolder&, const std::string& file) {
         // The lists inside a single box must agree as well: the first box has three titles, and
         // the extra piece makes four stack sizes.
         Rewrite<BkInventory::LootBoxData>(file, [](auto& d) { d.stackSize[0] += "7|"; });
     },
     ": itemNames[0], stackSize[0] differ in length (3, 4)"},
    {"TwoFilesMissing",
     {"Junction_charactersData", "Junction_lootboxData"},
     [](const ScratchFolder& f, const std::string& file) { f.Remove(file); },
     " is missing"},
};

// GoogleTest finds this by argument lookup and uses it to show the row in a failure; without it
// the struct would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedSave : public testing::TestWithParam<Damage> {};

// Saves a good set, damages it, then changes the player so that a load applied even in part would
// show. The player record itself stays intact in every row, which makes the health check
// meaningful.
TEST_P(DamagedSave, IsNotAppliedAndSaysWhichFileIsBad) {
    const Damage& damage = GetParam();
    Stops s;
    s.PickUp("Rifle Ammo");
    s.SaveKey();
    for (const std::string& file : damage.files) {
        damage.apply(s.folder, file);
    }
    // What the load would undo, were it applied.
    s.Stats().health = 12;
    s.PickUp("Canned Food");
    const auto carried = s.Carried();
    s.log.Clear();
    s.LoadKey();

    for (const std::string& file : damage.files) {
        const std::string start = "Save file \"" + file + "\"";
        const auto& lines = s.log.Lines();
        // Counting by the file's name alone also catches a second line about the same file in
        // other words; the check after it fixes the wording.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.starts_with(start); }),
                  1)
            << file;
        EXPECT_TRUE(HasLineStarting(s.log, start + damage.says)) << file;
    }
    EXPECT_TRUE(s.log.Contains(
        "Load stopped: the save of scene \"Junction\" is not whole; the scene is left as built"));
    EXPECT_FALSE(SaveData::loadDataTrigger);
    EXPECT_EQ(s.Stats().health, 12) << "the player record is good, but not applied alone";
    EXPECT_EQ(s.Carried(), carried);
    EXPECT_EQ(s.Loose().size(), 3u) << "the scene's own loose items";
    EXPECT_EQ(Stops::Contents(s.Crate()), (std::vector<std::pair<std::string, int>>{{"Medkit", 1}}))
        << "the crate as built, with no random loot once a rig is registered";
    // A pending load that was still set would be tried again in these frames and log its opening
    // line a second time.
    s.Run(0.2f);
    const auto& lines = s.log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Attemp to load player save"), 1) << "tried once only";
}

INSTANTIATE_TEST_SUITE_P(EachBadFile, DamagedSave, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name to be unique, so the rows are named without spaces.
                             return std::string(info.param.name);
                         });

// This plain test can share the suite's name because the table's tests run under the EachBadFile
// prefix.
TEST(DamagedSave, APlayerRecordThatIsNoRecordIsNoSave) {
    Stops s;
    s.SaveKey();
    // The text is a valid JSON object with a string where a number belongs. A bad player record
    // counts as having no save, so the log reports that instead of a stopped load.
    s.folder.Put("Junction_playerData", "{\"health\":\"full\"}");
    s.Stats().health = 12;
    s.LoadKey();
    EXPECT_TRUE(HasLineStarting(s.log, "Save file \"Junction_playerData\": member health"));
    EXPECT_TRUE(s.log.Contains("No save data found data found"));
    EXPECT_EQ(s.Stats().health, 12);
    EXPECT_FALSE(SaveData::loadDataTrigger);
}

}  // namespace
}  // namespace savetest
