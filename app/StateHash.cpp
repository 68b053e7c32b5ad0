/*
 * Folds the world's state into one 64-bit number, so that two plays can be compared frame by
 * frame. StateHash feeds a running fingerprint with the time and scene, then the objects, the
 * player's stats and the inventory. Order counts as much as content, so equal states match only if
 * the world lists its objects in the same order, and changing what is added makes older records
 * incomparable.
 */
#include "app/StateHash.h"

#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerStats.h"

#include <bit>
#include <string_view>

namespace app {

namespace {

// FNV-1a, 64 bits: cheap, and every byte counts.
class Fingerprint {
  public:
    void Add(std::string_view text) {
        for (const char c : text) {
            Byte(static_cast<unsigned char>(c));
        }
        // The closing zero marks where a text ends; without it "ab" then "c" would hash like "a"
        // then "bc".
        Byte(0);
    }
    void Add(std::uint64_t value) {
        // Taken by shifting, lowest byte first, so the result does not depend on the machine's
        // byte order.
        for (int i = 0; i < 8; ++i) {
            Byte(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(bool value) { Byte(value ? 1 : 0); }
    // Uses the exact bits, with no tolerance: the smallest drift changes the hash, and 0.0 differs
    // from -0.0.
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    template <class V>
    void AddVector(const V& v, int n) {
        for (int i = 0; i < n; ++i) {
            Add(static_cast<float>(v[i]));
        }
    }
    std::uint64_t Value() const { return hash_; }

  private:
    void Byte(unsigned char b) {
        hash_ ^= b;
        hash_ *= 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t StateHash(const engine::World& world) {
    Fingerprint print;
    print.Add(world.GetTime().time);
    print.Add(world.ActiveSceneIndex());
    for (const engine::Object* o : world.AllObjects()) {
        print.Add(o->Name());
        print.Add(o->ActiveSelf());
        print.AddVector(o->Position(), 3);
        const engine::Quat r = o->Rotation();
        print.Add(r.x);
        print.Add(r.y);
        print.Add(r.z);
        print.Add(r.w);
    }
    for (const shooter::PlayerStats* stats : world.FindAll<shooter::PlayerStats>()) {
        print.Add(stats->health);
        print.Add(stats->hydratation);
        print.Add(stats->satiety);
    }
    for (const BkInventory::BkInventory* inventory : world.FindAll<BkInventory::BkInventory>()) {
        for (const auto& placed : inventory->inventoryItems) {
            if (placed == nullptr || placed->item == nullptr) {
                continue;
            }
            print.Add(placed->item->title);
            print.Add(placed->item->stackSize);
            print.Add(placed->x);
            print.Add(placed->y);
        }
    }
    return print.Value();
}

}  // namespace app
