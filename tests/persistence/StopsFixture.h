#pragma once
// The two rail stops of the content, played headless from a fresh start of the game in a
// data folder of the test's own: the Junction is loaded and has run its first frame. Frames run at a
// fixed 0.02 s, one physics step each.

#include "content/RailStops.h"
#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "persistence/SaveData.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/physics/Rigidbody.h"
#include "player/WeaponManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace savetest {

namespace fs = std::filesystem;

inline constexpr float kFrame = 0.02f;

// A data folder of the running test's own, empty at the start and removed at the end, with the
// file fault injection off again afterwards.
class ScratchFolder {
  public:
    ScratchFolder() : previous_(engine::Files::DataFolder()) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        path_ = fs::temp_directory_path() / ("longrail-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        engine::Files::SetDataFolder(path_);
    }
    ~ScratchFolder() {
        engine::Files::SetStepFault(std::nullopt);
        engine::Files::SetWriteFault(std::nullopt);
        engine::Files::SetDataFolder(previous_);
        fs::remove_all(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }
    bool Has(const std::string& name) const { return fs::exists(path_ / name); }
    std::string Raw(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Put(const std::string& name, const std::string& bytes) const {
        fs::create_directories(path_);
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    void Remove(const std::string& name) const { fs::remove(path_ / name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (fs::exists(path_)) {
            for (const auto& entry : fs::directory_iterator(path_)) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path previous_;
    fs::path path_;
};

// Whether a line the log caught starts with `start`.
inline bool HasLineStarting(const engine::LogCapture& log, std::string_view start) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const std::string& line) { return line.starts_with(start); });
}

// An item as a test compares it: what it is, how many, and where.
struct ItemState {
    std::string title;
    int stackSize = 0;
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    friend bool operator==(const ItemState&, const ItemState&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ItemState& s) {
    return out << s.title << " x" << s.stackSize << " at (" << s.position.x << ", " << s.position.y << ", "
               << s.position.z << ")";
}

class Stops {
  public:
    Stops() : stops(content::RailStops::AddTo(world)) {
        world.LoadSceneNow(stops.junction);
        Step();
    }
    Stops(const Stops&) = delete;
    Stops& operator=(const Stops&) = delete;

    // --- Time and keys -------------------------------------------------------------------------
    void Step() { world.Step(kFrame); }
    void Run(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) {
            Step();
        }
    }
    void Tap(engine::KeyCode key) {
        engine::Input& input = world.Service<engine::Input>();
        input.PressKey(key);
        Step();
        input.ReleaseKey(key);
        Step();
    }
    // The load key: the scene reloads after this frame and the load runs in the next one.
    void SaveKey() { Tap(engine::KeyCode::F5); }
    void LoadKey() { Tap(engine::KeyCode::F9); }
    std::string SceneName() const { return world.ActiveSceneName(); }

    // --- The live rig and scene ------------------------------------------------------------------
    shooter::PlayerStats& Stats() const { return *world.FindFirst<shooter::PlayerStats>(); }
    shooter::PlayerController& Controller() const { return *world.FindFirst<shooter::PlayerController>(); }
    engine::Object& Player() const { return *world.FindWithTag("Player"); }
    engine::Object& CameraHolder() const { return *world.FindByName("Camera Holder"); }
    BkInventory::BkInventory& Inventory() const { return *world.FindFirst<BkInventory::BkInventory>(); }
    BraskFPS::WeaponManager& Weapons() const { return *world.FindFirst<BraskFPS::WeaponManager>(); }
    BkInventory::SaveData& Save() const { return *world.FindFirst<BkInventory::SaveData>(); }
    BkInventory::LootBox& Crate() const {
        for (BkInventory::LootBox* box : world.FindAll<BkInventory::LootBox>()) {
            if (box->GetObject().Name().ends_with("Crate")) {
                return *box;
            }
        }
        throw std::logic_error("no crate in the scene");
    }
    std::string ShownWeapon() const {
        const shooter::Weapon* shown = Weapons().activeWeapon.Get();
        return shown != nullptr && shown->GetObject().ActiveSelf() ? shown->weaponName : "";
    }

    // Holds the player still so that every value a save takes stays as it is from frame to frame:
    // no look or walk, no gravity, no thirst or hunger.
    void HoldStill() {
        Controller().SetEnabled(false);
        Player().GetComponent<engine::Rigidbody>()->isKinematic = true;
        Stats().useConsumeSystem = false;
    }

    BkInventory::Item& Spawn(std::string_view title, engine::Vec3 at) {
        for (engine::Object* t : stops.itemTemplates) {
            if (t->GetComponent<BkInventory::Item>()->title == title) {
                engine::Object& copy = world.Instantiate(*t);
                copy.SetPosition(at);
                return *copy.GetComponent<BkInventory::Item>();
            }
        }
        throw std::logic_error("no item template titled " + std::string(title));
    }
    BkInventory::Item& PickUp(std::string_view title) {
        BkInventory::Item& item = Spawn(title, {0.0f, 0.1f, 0.0f});
        EXPECT_TRUE(Inventory().AddItem(&item)) << title;
        return item;
    }
    BkInventory::InventoryItem* Placed(std::string_view title) const {
        for (const auto& entry : Inventory().inventoryItems) {
            if (entry != nullptr && entry->item != nullptr && entry->item->title == title) {
                return entry.Get();
            }
        }
        return nullptr;
    }

    // --- What tests compare ----------------------------------------------------------------------
    static ItemState StateOf(const BkInventory::Item& item) {
        return {item.title, item.stackSize, item.GetObject().Position(), item.GetObject().Rotation()};
    }
    // Items lying in the scene, in search order.
    std::vector<ItemState> Loose() const {
        std::vector<ItemState> items;
        for (const BkInventory::Item* item : world.FindAll<BkInventory::Item>()) {
            items.push_back(StateOf(*item));
        }
        return items;
    }
    // A loot box's contents: titles and stack sizes in list order.
    static std::vector<std::pair<std::string, int>> Contents(const BkInventory::LootBox& box) {
        std::vector<std::pair<std::string, int>> contents;
        for (const auto& entry : box.lootBoxItems) {
            if (const BkInventory::Item* item = entry.Get()) {
                contents.emplace_back(item->title, item->stackSize);
            }
        }
        return contents;
    }
    // The placed items: title, stack size and top-left slot, in placement order.
    std::vector<std::tuple<std::string, int, int, int>> Carried() const {
        std::vector<std::tuple<std::string, int, int, int>> carried;
        for (const auto& entry : Inventory().inventoryItems) {
            if (const BkInventory::InventoryItem* placed = entry.Get();
                placed != nullptr && placed->item != nullptr) {
                carried.emplace_back(placed->item->title, placed->item->stackSize, placed->x, placed->y);
            }
        }
        return carried;
    }
    // What each equipment panel holds, by title ("" for nothing).
    std::vector<std::string> Equipped() const {
        std::vector<std::string> titles;
        for (const auto& entry : Inventory().equipmentPanels) {
            const BkInventory::Item* item = entry != nullptr ? entry->equipedItem.Get() : nullptr;
            titles.push_back(item != nullptr ? item->title : "");
        }
        return titles;
    }

  private:
    // Before anything else: a fresh start of the game, which also resets the data folder and the
    // log's sink.
    engine::FreshClassWideState fresh_;

  public:
    ScratchFolder folder;
    // Made before the world, so that it hears everything.
    engine::LogCapture log;
    engine::World world{engine::WorldDef::Defaults()};
    content::RailStops stops;
};

}  // namespace savetest
