// A save interrupted after any one of its files, by a failing write or by the process dying there,
// leaves a save set that loads whole: the one before the save, until the set is committed, and the
// new one from then on. Never the new player with the old inventory.

#include "persistence/SaveSet.h"
#include "tests/persistence/StopsFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace savetest {
namespace {

using BkInventory::SaveSet;

// A save over an existing set puts five new files beside the old ones, then the commit marker, then
// copies the five into place and removes the marker and the five new files.
constexpr int kFileSteps = 17;
constexpr int kCommitStep = 6;

// The two states a save goes between, told apart by the player's health and what they carry.
struct Saved {
    int health;
    std::vector<std::tuple<std::string, int, int, int>> carried;
    std::vector<ItemState> loose;
};

Saved Now(const Stops& s) { return {s.Stats().health, s.Carried(), s.Loose()}; }

void ExpectState(const Stops& s, const Saved& expected, const char* which) {
    EXPECT_EQ(s.Stats().health, expected.health) << which;
    EXPECT_EQ(s.Carried(), expected.carried) << which;
    EXPECT_EQ(s.Loose(), expected.loose) << which;
}

// From the old state (health 80, rounds carried) to the new one (health 40, a medkit added, the
// scene's food picked up).
Saved MakeOldState(Stops& s) {
    s.Inventory().RemoveItem(s.Placed("Medkit"));
    s.Inventory().RemoveItem(s.Placed("Rifle Ammo"));
    s.Stats().health = 80;
    s.PickUp("Rifle Ammo");
    s.Step();
    return Now(s);
}
Saved MakeNewState(Stops& s) {
    s.Stats().health = 40;
    s.PickUp("Medkit");
    s.Step();
    return Now(s);
}
// Something else again, so that the load shows which set it read.
void Scramble(Stops& s) {
    s.Stats().health = 3;
    s.Inventory().RemoveItem(s.Placed("Medkit"));
    s.Spawn("Wood", {6.0f, 0.1f, 6.0f});
    s.Step();
}

void ExpectNoLeftovers(const ScratchFolder& folder) {
    for (const std::string& name : folder.Names()) {
        EXPECT_FALSE(name.ends_with(".new") || name.ends_with(".commit") || name.ends_with(".tmp")) << name;
    }
}

TEST(InterruptedSave, AFailedWriteAfterAnyFileKeepsTheOldSetOrCommitsTheNewOne) {
    Stops s;
    s.HoldStill();
    for (int step = 1; step <= kFileSteps; ++step) {
        SCOPED_TRACE("interrupted after file step " + std::to_string(step));
        const Saved before = MakeOldState(s);
        s.Save().Save();
        const Saved after = MakeNewState(s);
        int seen = 0;
        SaveSet::SetFileObserver([&](const std::string&) {
            if (++seen == step) {
                engine::Files::SetStepFault(engine::FileStep::Rename);
            }
        });
        s.log.Clear();
        s.Save().Save();
        SaveSet::SetFileObserver(nullptr);
        engine::Files::SetStepFault(std::nullopt);
        if (step < kCommitStep) {
            EXPECT_TRUE(
                s.log.Contains("Save set \"Junction_save.commit\" not written; the previous one is kept"));
        } else if (step < kCommitStep + 5) {
            EXPECT_TRUE(s.log.Contains(
                "Save set \"Junction_save.commit\" is saved beside the previous one; it is put "
                "in place when next read"));
        }

        Scramble(s);
        s.LoadKey();
        ExpectState(s, step < kCommitStep ? before : after,
                    step < kCommitStep ? "the old set" : "the new set");
        ExpectNoLeftovers(s.folder);
    }
}

TEST(InterruptedSave, AProcessKilledAfterAnyFileLeavesAWholeSet) {
    Stops s;
    s.HoldStill();
    for (int step = 1; step <= kFileSteps; ++step) {
        SCOPED_TRACE("killed after file step " + std::to_string(step));
        const Saved before = MakeOldState(s);
        s.Save().Save();
        const Saved after = MakeNewState(s);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            SaveSet::SetFileObserver([&](const std::string&) {
                if (++seen == step) {
                    ::_exit(0);
                }
            });
            s.Save().Save();
            ::_exit(1);  // every step is observed: it never gets here
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the save ran past its last file step";

        Scramble(s);
        s.LoadKey();
        ExpectState(s, step < kCommitStep ? before : after,
                    step < kCommitStep ? "the old set" : "the new set");
        ExpectNoLeftovers(s.folder);
    }
}

}  // namespace
}  // namespace savetest
