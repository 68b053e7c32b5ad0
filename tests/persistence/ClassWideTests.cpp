// The persistence folder's class-wide values go back to their start with every reset.

#include "persistence/SaveData.h"
#include "persistence/SaveSet.h"
#include "platform/core/Engine.h"
#include "tests/persistence/StopsFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PersistenceClassWide, ResetForgetsTheRegisteredRigThePendingLoadAndTheFirstController) {
    engine::World world;
    // The shared values are moved off their defaults first, or the checks after the reset would
    // pass without it.
    BkInventory::SaveData::instance = world.CreateObject("Player");
    BkInventory::SaveData::loadDataTrigger = true;
    BkInventory::SaveData::saveInstance = world.CreateObject("Save").AddComponent<BkInventory::SaveData>();
    int observed = 0;
    // The counter lives in this test, so an observer that outlived the reset would show up as a
    // count above zero.
    BkInventory::SaveSet::SetFileObserver([&](const std::string&) { ++observed; });
    engine::ClassWideState::ResetAll();
    EXPECT_EQ(BkInventory::SaveData::instance, nullptr);
    EXPECT_FALSE(BkInventory::SaveData::loadDataTrigger);
    EXPECT_EQ(BkInventory::SaveData::saveInstance, nullptr);
    EXPECT_NE(world.FindByName("Player"), nullptr) << "only the shared records are reset";
    const savetest::ScratchFolder folder;
    // The stray file gives Recover real work to do. With an empty folder, a count of zero would
    // say little about whether the observer is still set.
    folder.Put("Yard_a.new", "left by a write that never committed");
    EXPECT_TRUE(BkInventory::SaveSet("Yard", "_one", {"_a"}).Recover());
    EXPECT_FALSE(folder.Has("Yard_a.new"));
    EXPECT_EQ(observed, 0) << "the observer is gone";
}

}  // namespace
