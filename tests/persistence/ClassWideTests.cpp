// The persistence folder's class-wide values go back to their start with every reset.

#include "persistence/SaveData.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(PersistenceClassWide, ResetForgetsTheRegisteredRig) {
    engine::World world;
    BkInventory::SaveData::instance = world.CreateObject("Player");
    engine::ClassWideState::ResetAll();
    EXPECT_EQ(BkInventory::SaveData::instance, nullptr);
    EXPECT_NE(world.FindByName("Player"), nullptr) << "only the shared record is reset";
}

}  // namespace
