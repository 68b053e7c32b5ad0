// A save set goes in whole or not at all: its new files wait beside the old ones until the commit
// marker is written, and a reader's recovery finishes a committed set or throws an uncommitted one
// away.

#include "persistence/SaveSet.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "tests/persistence/StopsFixture.h"

#include <gtest/gtest.h>

namespace savetest {
namespace {

using BkInventory::SaveSet;

const SaveSet kSet("Yard", "_pair", {"_a", "_b"});

std::vector<std::string> SetFiles(const ScratchFolder& folder) {
    return {folder.Raw("Yard_a"), folder.Raw("Yard_b")};
}

TEST(SaveSet, WritesItsFilesUnderTheirOwnNamesAndLeavesNothingElse) {
    ScratchFolder folder;
    EXPECT_EQ(kSet.FileNames(), (std::vector<std::string>{"Yard_a", "Yard_b"}));
    EXPECT_EQ(kSet.MarkerName(), "Yard_pair.commit");
    ASSERT_TRUE(kSet.Write({"one", "two"}));
    ASSERT_TRUE(kSet.Write({"three", "four"}));
    EXPECT_EQ(SetFiles(folder), (std::vector<std::string>{"three", "four"}));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Yard_a", "Yard_b"}));

    engine::LogCapture log;
    EXPECT_FALSE(kSet.Write({"five"}));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Save set \"Yard_pair.commit\" takes 2 files, not 1"});
    EXPECT_EQ(SetFiles(folder), (std::vector<std::string>{"three", "four"}));
}

TEST(SaveSet, RecoveryFinishesACommittedSetAndThrowsAwayAnUncommittedOne) {
    ScratchFolder folder;
    ASSERT_TRUE(kSet.Write({"old a", "old b"}));

    // Killed while copying a committed set into place: one file new, the other not yet.
    folder.Put("Yard_a", "new a");
    folder.Put("Yard_b.new", "new b");
    folder.Put("Yard_pair.commit", "{}");
    ASSERT_TRUE(kSet.Recover());
    EXPECT_EQ(SetFiles(folder), (std::vector<std::string>{"new a", "new b"}));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Yard_a", "Yard_b"}));

    // Killed before the commit: the new files are thrown away.
    folder.Put("Yard_a.new", "newer a");
    ASSERT_TRUE(kSet.Recover());
    EXPECT_EQ(SetFiles(folder), (std::vector<std::string>{"new a", "new b"}));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Yard_a", "Yard_b"}));
}

TEST(SaveSet, ACommittedSetThatCannotBePutInPlaceIsNotReadNorWrittenOver) {
    ScratchFolder folder;
    ASSERT_TRUE(kSet.Write({"old a", "old b"}));
    folder.Put("Yard_a.new", "new a");
    folder.Put("Yard_b.new", "new b");
    folder.Put("Yard_pair.commit", "{}");
    engine::Files::SetStepFault(engine::FileStep::Rename);
    {
        engine::LogCapture log;
        EXPECT_FALSE(kSet.Recover());
        EXPECT_TRUE(log.Contains(
            "Save set \"Yard_pair.commit\" could not be put in place; it is not read until it can be"));
        EXPECT_FALSE(kSet.Write({"newer a", "newer b"}))
            << "staging over it would let its marker commit a mixture";
    }
    engine::Files::SetStepFault(std::nullopt);
    ASSERT_TRUE(kSet.Recover());
    EXPECT_EQ(SetFiles(folder), (std::vector<std::string>{"new a", "new b"}));
}

TEST(SaveSet, DeletingRemovesTheMarkerFirstSoNothingComesBack) {
    ScratchFolder folder;
    ASSERT_TRUE(kSet.Write({"a", "b"}));
    folder.Put("Yard_a.new", "c");
    folder.Put("Yard_pair.commit", "{}");
    std::vector<std::string> failed;
    kSet.Delete([&](const std::string& name) { failed.push_back(name); });
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(folder.Names().empty());
    ASSERT_TRUE(kSet.Recover());
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace savetest
