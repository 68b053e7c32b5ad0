/*
 * Turns the names used in a scenario's expectations into numbers read from the live world.
 * ReadScenarioValue looks a name up in a fixed table of readers, then tries the prefixes that
 * carry a title or weapon name after the colon. Results are doubles, with flags as 1 or 0, so one
 * range check serves them all. An empty result means either an unknown name or a scene with
 * nothing to read from; IsScenarioValue tells the two apart, and so has to accept the same names
 * and prefixes.
 */
#include "app/ScenarioValues.h"

#include "content/SceneNames.h"
#include "flow/GameManager.h"
#include "inventory/BkInventory.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "persistence/SceneContents.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/railway/LocomotiveController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "player/WeaponManager.h"
#include "train/GunController.h"
#include "train/ManagerTurret.h"
#include "train/SpiderController.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace app {

namespace {

using Value = std::optional<double>;
using Reader = std::function<Value(const engine::World&)>;

double Flag(bool on) { return on ? 1.0 : 0.0; }

// Reads from the first T the world finds and gives none when there is no T, so that a missing
// component is not mistaken for a value of 0. The result of fn must convert to double.
template <class T, class Fn>
Value FromFirst(const engine::World& world, Fn&& fn) {
    const T* found = world.FindFirst<T>();
    return found == nullptr ? Value{} : Value{fn(*found)};
}

// Counts the characters for which dead says false. Unlike FromFirst it gives 0 rather than none
// when the scene holds no T, so expecting 0 also passes where there never was one.
template <class T, class Dead>
Value Alive(const engine::World& world, Dead&& dead) {
    double n = 0.0;
    for (const T* character : world.FindAll<T>()) {
        n += dead(*character) ? 0.0 : 1.0;
    }
    return n;
}

// Items laid out in the loot grid are the container's still, not the player's.
bool InLoot(const BkInventory::BkInventory& inventory, const BkInventory::InventoryItem& placed) {
    // Compares cell coordinates: an item at (12, 0) is loot when some loot slot is also at (12,
    // 0). This relies on loot cells not sharing coordinates with the player's own, and an item
    // spanning several cells is judged by its x and y alone. Null slots are passed over.
    return std::any_of(inventory.slots.begin(), inventory.slots.end(), [&](const auto& slot) {
        return slot != nullptr && slot->isLoot && slot->x == placed.x && slot->y == placed.y;
    });
}

const engine::Object* Player(const engine::World& world) { return world.FindWithTag("Player"); }

// The axis is 0, 1 or 2 for x, y or z. Without an object tagged as the player the result is none.
Value PlayerAxis(const engine::World& world, int axis) {
    const engine::Object* player = Player(world);
    return player == nullptr ? Value{} : Value{player->Position()[axis]};
}

// The transparent comparison lets callers look up a string_view without first building a string.
const std::map<std::string, Reader, std::less<>>& Readers() {
    // Built once, on the first call. The readers capture nothing and receive the world as an
    // argument, so the table can serve one world after another.
    static const std::map<std::string, Reader, std::less<>> readers = {
        {"scene", [](const engine::World& w) -> Value { return w.ActiveSceneIndex(); }},
        {"time", [](const engine::World& w) -> Value { return w.GetTime().time; }},
        {"timeScale", [](const engine::World& w) -> Value { return w.GetTime().timeScale; }},
        {"health",
         [](const engine::World& w) {
             return FromFirst<shooter::PlayerStats>(w, [](const auto& s) { return double(s.health); });
         }},
        {"dead", [](const engine::World&) -> Value { return Flag(shooter::PlayerStats::isPlayerDead); }},
        {"player.x", [](const engine::World& w) { return PlayerAxis(w, 0); }},
        {"player.y", [](const engine::World& w) { return PlayerAxis(w, 1); }},
        {"player.z", [](const engine::World& w) { return PlayerAxis(w, 2); }},
        {"items",
         [](const engine::World& w) {
             return FromFirst<BkInventory::BkInventory>(w, [](const auto& inventory) {
                 double n = 0.0;
                 for (const auto& placed : inventory.inventoryItems) {
                     // Counts stacks, not units: a stack of 30 adds 1. Empty entries and items in
                     // the loot grid add nothing.
                     n += placed != nullptr && !InLoot(inventory, *placed) ? 1.0 : 0.0;
                 }
                 return n;
             });
         }},
        {"inventory.open",
         [](const engine::World& w) {
             return FromFirst<BkInventory::InventoryManager>(w, [](const auto& m) { return Flag(m.isOpen); });
         }},
        {"looting",
         [](const engine::World& w) {
             return FromFirst<BkInventory::InventoryManager>(w, [](const auto& m) {
                 // The mode alone is not enough: a closed window gives 0 whatever mode it was left
                 // in.
                 return Flag(m.isOpen && m.mode == BkInventory::InventoryManager::ActiveMode::loot);
             });
         }},
        {"train.speed",
         [](const engine::World& w) {
             return FromFirst<railway::LocomotiveController>(w,
                                                             [](const auto& l) { return double(l.Speed()); });
         }},
        {"train.engine",
         [](const engine::World& w) {
             return FromFirst<railway::LocomotiveController>(w,
                                                             [](const auto& l) { return Flag(l.enginesOn); });
         }},
        {"turret.manned",
         [](const engine::World& w) {
             return FromFirst<GunController>(w, [](const auto& g) { return Flag(g.UsingGun); });
         }},
        {"turret.firing",
         [](const engine::World& w) {
             return FromFirst<ManagerTurret>(w, [](const auto& t) { return Flag(t.CheckStartShooting); });
         }},
        {"spider.distance",
         [](const engine::World& w) -> Value {
             const engine::Object* player = Player(w);
             const SpiderController* spider = w.FindFirst<SpiderController>();
             // None rather than 0, because a distance of 0 would read as the spider having reached
             // the player.
             if (player == nullptr || spider == nullptr) {
                 return {};
             }
             return engine::Distance(spider->GetObject().Position(), player->Position());
         }},
        {"soldiers.alive",
         [](const engine::World& w) {
             // Bodies that remain in the scene are left out, since IsDead decides and not mere
             // presence.
             return Alive<shooter::SoldierNPC>(w, [](const auto& s) { return s.IsDead(); });
         }},
        {"zombies.alive",
         [](const engine::World& w) {
             return Alive<shooter::ZombieNPC>(w, [](const auto& z) { return z.IsDead(); });
         }},
        {"paused",
         [](const engine::World& w) {
             return FromFirst<GameManager>(w, [](const auto& g) { return Flag(g.PauseBtnBool); });
         }},
        {"gameover",
         [](const engine::World& w) -> Value {
             // Judged only by whether the panel can be found by name, so a scene without one gives
             // 0 and not none.
             return Flag(w.FindByName(content::SceneNames::kGameOverPanel) != nullptr);
         }},
    };
    return readers;
}

}  // namespace

std::optional<double> ReadScenarioValue(const engine::World& world, std::string_view name) {
    // Exact names go first; the prefixed forms below are tried only when the table has no such
    // entry.
    if (const auto reader = Readers().find(name); reader != Readers().end()) {
        return reader->second(world);
    }
    if (name.starts_with("item:")) {
        const std::string_view title = name.substr(5);
        // Adds up units over the carried stacks: stacks of 30 and 12 with this title give 42. The
        // title must match exactly. An inventory without it gives 0, and a scene without an
        // inventory gives none.
        return FromFirst<BkInventory::BkInventory>(world, [title](const auto& inventory) {
            double units = 0.0;
            for (const auto& placed : inventory.inventoryItems) {
                if (placed != nullptr && placed->item != nullptr && placed->item->title == title &&
                    !InLoot(inventory, *placed)) {
                    units += placed->item->stackSize;
                }
            }
            return units;
        });
    }
    if (name.starts_with("loose:")) {
        const std::string_view title = name.substr(6);
        const BkInventory::LevelData loose = BkInventory::SceneContents::GatherLooseItems(world);
        // Counts entries with exactly this title, whatever number of units each holds, and gives 0
        // when there are none.
        return static_cast<double>(std::count(loose.itemName.begin(), loose.itemName.end(), title));
    }
    if (name.starts_with("weapon:")) {
        const std::string_view weapon = name.substr(7);
        return FromFirst<BraskFPS::WeaponManager>(world, [weapon](const auto& slots) {
            const shooter::Weapon* held = slots.activeWeapon.Get();
            // The active weapon counts only while its object is active in the hierarchy, so one
            // that is selected but switched off gives 0, as do empty hands.
            return Flag(held != nullptr && held->GetObject().ActiveInHierarchy() &&
                        held->weaponName == weapon);
        });
    }
    return std::nullopt;
}

// Only the prefix of such a name is checked, so a mistyped title passes here and then reads as 0.
// A prefix added to ReadScenarioValue must be added here too, or Check reports it as no such
// value.
bool IsScenarioValue(std::string_view name) {
    return Readers().contains(name) || name.starts_with("item:") || name.starts_with("loose:") ||
           name.starts_with("weapon:");
}

}  // namespace app
