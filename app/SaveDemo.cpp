/*
 * Plays a fixed trip between two scenes and prints the state of the game after each stage, so that
 * saving, loading and travel can be followed in the console. A Journey owns the world and the log
 * capture; its helpers press keys, move the player and advance frames, and Report prints the new
 * log lines followed by the player, the items, the crate and the characters. The data folder and
 * the random seed have to be set before the Journey is built. Stages build on one another: F9
 * brings back what F5 wrote, and the travel at the end carries the items which that load restored.
 */
#include "app/SaveDemo.h"

#include "content/RailStops.h"
#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "player/WeaponManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

namespace {

using engine::KeyCode;

// Seconds of game time per step, so 50 steps make a second.
constexpr float kFrame = 0.02f;

std::string At(engine::Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

// The count is added for stackable items alone: "Rifle Ammo x30" against a plain "Rifle".
std::string Stack(const BkInventory::Item& item) {
    return item.title + (item.stackable ? " x" + std::to_string(item.stackSize) : "");
}

// The accessors search the world on every call instead of keeping references, because a step may
// load another scene and replace the objects. Most of them dereference what they find, so the
// active scene must hold a player, its stats, an inventory and a loot box.
class Journey {
  public:
    // AddTo receives world_ while the members are still being initialised, which works because
    // world_ is declared ahead of stops_.
    Journey() : stops_(content::RailStops::AddTo(world_)) { world_.LoadSceneNow(stops_.junction); }

    void Step() { world_.Step(kFrame); }
    // Adding 0.5 rounds to the nearest frame count: 0.2 s gives 10 steps even if the float
    // division lands just under 10. Zero or negative time runs none.
    void Run(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) {
            Step();
        }
    }
    // Takes two frames, one with the key down and one with it up, so that a second tap of the same
    // key starts from a released key.
    void Tap(KeyCode key) {
        engine::Input& input = world_.Service<engine::Input>();
        input.PressKey(key);
        Step();
        input.ReleaseKey(key);
        Step();
    }
    // Into the way across: its physics step leaves the stop, and the next frame is the new one's.
    void WalkInto(const char* way) {
        // The name must exist in the active scene, since the result is dereferenced unchecked.
        Player().SetPosition(world_.FindByName(way)->Position());
        Step();
        Step();
    }

    engine::Object& Player() const { return *world_.FindWithTag("Player"); }
    shooter::PlayerStats& Stats() const { return *world_.FindFirst<shooter::PlayerStats>(); }
    BkInventory::BkInventory& Inventory() const { return *world_.FindFirst<BkInventory::BkInventory>(); }
    // Picks the first loot box whose object name ends in "Crate", and falls back to whichever box
    // is found first.
    BkInventory::LootBox& Crate() const {
        for (BkInventory::LootBox* box : world_.FindAll<BkInventory::LootBox>()) {
            if (box->GetObject().Name().ends_with("Crate")) {
                return *box;
            }
        }
        return *world_.FindFirst<BkInventory::LootBox>();
    }
    // The title must match in full, so "Rifle" does not find "Rifle Ammo". With several of one
    // title the first found is returned, with none null.
    BkInventory::Item* Lying(std::string_view title) const {
        for (BkInventory::Item* item : world_.FindAll<BkInventory::Item>()) {
            if (item->title == title) {
                return item;
            }
        }
        return nullptr;
    }
    // Entries may be null or hold no item, and both are passed over. The pointer returned is the
    // inventory's own; look it up again after a change.
    BkInventory::InventoryItem* Placed(std::string_view title) const {
        for (const auto& entry : Inventory().inventoryItems) {
            if (entry != nullptr && entry->item != nullptr && entry->item->title == title) {
                return entry.Get();
            }
        }
        return nullptr;
    }
    // Copies the template with this title and places the copy. Without such a template it returns
    // an item of that title already in the scene, which must then exist.
    BkInventory::Item& Spawn(std::string_view title, engine::Vec3 at) {
        for (engine::Object* t : stops_.itemTemplates) {
            if (t->GetComponent<BkInventory::Item>()->title == title) {
                engine::Object& copy = world_.Instantiate(*t);
                copy.SetPosition(at);
                return *copy.GetComponent<BkInventory::Item>();
            }
        }
        return *Lying(title);
    }
    void Say(const std::string& line) { engine::Log::Write(line); }

    // The log since the last report, then the stop as the player finds it.
    void Report(const std::string& step) {
        std::printf("\n== %s\n", step.c_str());
        for (const std::string& line : log_.TakeNew()) {
            std::printf("   log: %s\n", line.c_str());
        }
        const shooter::PlayerStats& stats = Stats();
        // With no weapon drawn the pointer is null and the report says "nothing".
        const shooter::Weapon* shown = world_.FindFirst<BraskFPS::WeaponManager>()->activeWeapon.Get();
        std::printf("   %s: player at %s, health %d, hydration %d, satiety %d, in hand: %s\n",
                    world_.ActiveSceneName().c_str(), At(Player().Position()).c_str(), stats.health,
                    stats.hydratation, stats.satiety,
                    shown != nullptr ? shown->weaponName.c_str() : "nothing");
        std::string carried = "   carried:";
        for (const auto& entry : Inventory().inventoryItems) {
            if (const BkInventory::InventoryItem* placed = entry.Get();
                placed != nullptr && placed->item != nullptr) {
                carried += "  " + Stack(*placed->item) + " at slot (" + std::to_string(placed->x) + ", " +
                           std::to_string(placed->y) + ")";
            }
        }
        std::printf("%s\n", Inventory().inventoryItems.empty() ? "   carried: nothing" : carried.c_str());
        std::string lying = "   lying about:";
        for (const BkInventory::Item* item : world_.FindAll<BkInventory::Item>()) {
            lying += "  " + Stack(*item) + " " + At(item->GetObject().Position());
        }
        std::printf("%s\n", lying.c_str());
        std::string loot = "   " + Crate().GetObject().Name() + ":";
        for (const auto& entry : Crate().lootBoxItems) {
            if (const BkInventory::Item* item = entry.Get()) {
                loot += "  " + Stack(*item);
            }
        }
        std::printf("%s\n", Crate().lootBoxItems.empty() ? (loot + "  empty").c_str() : loot.c_str());
        for (const shooter::SoldierNPC* soldier : world_.FindAll<shooter::SoldierNPC>()) {
            std::printf("   soldier %s at %s\n", soldier->NPCNameInDatabase.c_str(),
                        At(soldier->GetObject().Position()).c_str());
        }
        for (const shooter::ZombieNPC* zombie : world_.FindAll<shooter::ZombieNPC>()) {
            std::printf("   zombie at %s%s\n", At(zombie->GetObject().Position()).c_str(),
                        zombie->isWorried ? ", worried" : "");
        }
    }

  private:
    // Made first, so that it hears everything the stops log.
    engine::LogCapture log_;
    // Stands between the other two members on purpose: stops_ is built from it, and as destruction
    // runs in reverse, log_ outlives the world.
    engine::World world_{engine::WorldDef::Defaults()};
    content::RailStops stops_;
};

}  // namespace

void RunSaveDemo() {
    std::printf(
        "\n#### Save demo: F5, a change, F9 and the state back; a load after death; to the Outpost and "
        "back\n");
    // The demo's saves go to a folder of their own, fresh on every run.
    const std::filesystem::path dataFolder = engine::Files::DataFolder();
    // This folder is deleted with its contents below, so it has to stay a subfolder that nothing
    // else uses.
    const std::filesystem::path folder = dataFolder / "save-demo";
    // Passing an error code keeps the file calls from throwing; the first run, with no folder to
    // delete, goes on as usual.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    engine::Files::SetDataFolder(folder);
    // A fixed seed makes the crate's random items repeat from run to run.
    engine::Random::Seed(16);
    {
        // The inner block ends the Journey, and with it the world, before the files are listed and
        // the data folder is switched back.
        Journey trip;
        trip.Step();
        trip.Report("The run starts at the Junction: its crate adds two random items to its medkit");

        trip.Spawn("Rifle", {0.0f, 0.1f, 1.0f});
        trip.Inventory().AddItem(trip.Lying("Rifle"));
        trip.Inventory().AddItem(trip.Lying("Rifle Ammo"));
        trip.Player().SetPosition({2.0f, 1.0f, 3.0f});
        trip.Run(0.2f);
        trip.Report(
            "A rifle and the rounds lying about picked up, a few steps taken: the rifle holstered and drawn");

        trip.Tap(KeyCode::F5);
        trip.Say("Saved with F5");
        trip.Report("F5: the Junction's save set written whole");

        // Changes several kinds of state at once, namely stats, inventory, crate and position, so
        // that the report after F9 shows whether each came back.
        trip.Stats().ApplyDamage(35);
        trip.Stats().hydratation -= 30;
        trip.Inventory().DropItem(trip.Placed("Rifle Ammo"));
        trip.Crate().lootBoxItems.clear();
        trip.Player().SetPosition({-6.0f, 1.0f, 8.0f});
        trip.Run(0.1f);
        trip.Report(
            "A change: hurt and thirsty, the rounds dropped, the crate emptied, the player walked off");

        trip.Tap(KeyCode::F9);
        trip.Report("F9: the Junction reloaded and the save laid over it");

        trip.Stats().ApplyDamage(500);
        trip.Run(0.1f);
        // The flag is a static of the class, so it is read without a player object, and before F9
        // restores the save.
        trip.Say(std::string("Player dead: ") + (shooter::PlayerStats::isPlayerDead ? "yes" : "no"));
        trip.Tap(KeyCode::F9);
        trip.Run(0.3f);
        trip.Report("The player dies, F9: the rig re-created from its template and the save restored");

        trip.WalkInto("To Outpost");
        trip.Report(
            "Through the way to the Outpost: the Junction's loose items and loot kept; the Outpost's rig "
            "copy gives way");

        // The drop counts on the earlier F9 having put the rounds back among the carried items,
        // where Placed looks for them.
        trip.Inventory().AddItem(trip.Lying("Pistol"));
        trip.Inventory().DropItem(trip.Placed("Rifle Ammo"));
        trip.Run(0.1f);
        trip.Report("At the Outpost: the pistol picked up, the rounds left on the ground");

        trip.WalkInto("To Junction");
        trip.Report("Back at the Junction: its items and crate as they were left, no new random loot");

        trip.WalkInto("To Outpost");
        trip.Report("And the Outpost again: the rounds where they were left, the pistol gone");
    }
    std::string files = "Files in the demo's data folder:";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, so sorting keeps the printed list comparable between
    // runs.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        files += " " + name;
    }
    std::printf("\n%s\n", files.c_str());
    engine::Files::SetDataFolder(dataFolder);
}

}  // namespace app
