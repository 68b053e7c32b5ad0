// Filling a 100 × 100 backpack with mixed footprints through AddItem, against a baseline kept here
// that finds room the literal way: a scan of the cell list for every cell of every footprint. Both
// must give the same placements; the baseline places through AddItem at the slot it found, so the
// two differ only in how room is found.

#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/SoundManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Each run builds a Scene, offers its items to the inventory one at a time through an add
// function, and records where each one landed. FillAndCheck takes that function as a parameter, so
// IndexedAdd and LiteralAddItem go through the same Fill and the same check. One untimed indexed
// fill, kept by Reference, is what the last timed fill of either benchmark must equal. Results are
// matched by position in the offer order, so both ways must be offered the same items in the same
// order.
constexpr int kSide = 100;
// Mixed footprints, cycled; small ones fill the holes big ones leave.
constexpr std::pair<int, int> kFootprints[] = {{2, 2}, {3, 3}, {4, 2}, {1, 1}, {2, 4}, {3, 2},
                                               {5, 3}, {1, 2}, {4, 4}, {2, 1}, {3, 1}, {1, 3}};
// One cycle of the twelve footprints covers 77 cells, so 1560 items are 130 cycles and 10,010
// cells, ten more than a 100 × 100 grid holds. At least one offer is therefore bound to be
// refused.
constexpr int kItems = 1560;

using Placements = std::vector<std::pair<int, int>>;

struct Scene {
    engine::World world;
    BkInventory::BkInventory* inventory = nullptr;
    std::vector<BkInventory::Item*> items;

    Scene() {
        // As in the game, the interface sounds sit early in the scene: placed items look them up
        // when enabled.
        world.CreateObject("Sounds").AddComponent<SoundManager>();
        engine::Object& cell = world.CreateTemplate("Cell");
        cell.AddComponent<engine::RectTransform>();
        auto* image = cell.AddComponent<engine::Image>();
        cell.AddComponent<BkInventory::GridSlot>();
        engine::Object& canvas = world.CreateObject("Canvas");
        // The canvas stays inactive while the inventory under it gets its cell image and its
        // column and row counts; switched on earlier, the inventory would become active before
        // those fields are set.
        canvas.SetActive(false);
        canvas.AddComponent<engine::Canvas>();
        engine::Object& holder = world.CreateObject("Inventory", &canvas);
        holder.AddComponent<engine::RectTransform>();
        inventory = holder.AddComponent<BkInventory::BkInventory>();
        inventory->cell = image;
        inventory->column = kSide;
        inventory->row = kSide;
        canvas.SetActive(true);
        for (int k = 0; k < kItems; ++k) {
            auto* item = world.CreateObject("Item").AddComponent<BkInventory::Item>();
            // The footprint follows from the offer index: item 14 takes entry 14 % 12 = 2, a 4 ×
            // 2. Report repeats this calculation, so the two must change together.
            const auto [w, h] = kFootprints[k % std::size(kFootprints)];
            item->id = k;
            item->width = w;
            item->height = h;
            items.push_back(item);
        }
    }
};

// --- The literal baseline ---------------------------------------------------------------------------

BkInventory::GridSlot* LiteralFindSlotByIndex(const BkInventory::BkInventory& inventory, int x, int y) {
    // Empty entries are stepped over. Coordinates that no slot has, such as those past the grid's
    // edge, run through the whole list and give null.
    for (const auto& entry : inventory.slots) {
        if (BkInventory::GridSlot* slot = entry.Get(); slot != nullptr && slot->x == x && slot->y == y) {
            return slot;
        }
    }
    return nullptr;
}

// A 3 × 2 item at (10, 4) looks up x 10 to 12 and y 4 to 5, six scans of the list, and a seventh
// fetches the corner slot to return. A footprint hanging over the edge is refused because the
// lookup finds no slot there.
BkInventory::GridSlot* LiteralCheckFreeSpaceAtSlot(const BkInventory::BkInventory& inventory, int cellX,
                                                   int cellY, int width, int height) {
    for (int i = cellX; i < cellX + width; ++i) {
        for (int j = cellY; j < cellY + height; ++j) {
            const BkInventory::GridSlot* slot = LiteralFindSlotByIndex(inventory, i, j);
            if (slot == nullptr || !slot->free) {
                return nullptr;
            }
        }
    }
    return LiteralFindSlotByIndex(inventory, cellX, cellY);
}

// First fit in the order of the slot list. That order decides the result, and since placements are
// compared exactly, a search in another order could fail the check even if it found valid room.
BkInventory::GridSlot* LiteralCheckFreeSpaceForAllSlots(const BkInventory::BkInventory& inventory, int width,
                                                        int height) {
    for (const auto& entry : inventory.slots) {
        BkInventory::GridSlot* slot = entry.Get();
        if (slot == nullptr || slot->isLoot || slot->equipmentPanel != nullptr) {
            continue;
        }
        if (LiteralCheckFreeSpaceAtSlot(inventory, slot->x, slot->y, width, height) != nullptr) {
            return slot;
        }
    }
    return nullptr;
}

// When no room is found the short circuit leaves AddItem uncalled and the item counts as refused.
bool LiteralAddItem(BkInventory::BkInventory& inventory, BkInventory::Item& item) {
    BkInventory::GridSlot* slot = LiteralCheckFreeSpaceForAllSlots(inventory, item.width, item.height);
    return slot != nullptr && inventory.AddItem(&item, slot->x, slot->y);
}

// --- Runs ---------------------------------------------------------------------------------------------

template <class Add>
Placements Fill(Add add, benchmark::State* state = nullptr) {
    // With a state, the clock stops while the scene is built and torn down, so the adds and the
    // recording of their results are what is timed. Reference passes none.
    if (state != nullptr) {
        state->PauseTiming();
    }
    auto scene = std::make_unique<Scene>();
    if (state != nullptr) {
        state->ResumeTiming();
    }
    // Where each offered item went, in offer order; (-1, -1) for a refusal.
    Placements placements;
    placements.reserve(scene->items.size());
    for (BkInventory::Item* item : scene->items) {
        const bool placed = add(*scene->inventory, *item);
        // Reading the back of inventoryItems relies on AddItem appending the item it has just
        // placed. After a refusal the back would be an earlier item, or the list might be empty,
        // so it is read only on success.
        placements.push_back(placed ? std::pair(scene->inventory->inventoryItems.back()->x,
                                                scene->inventory->inventoryItems.back()->y)
                                    : std::pair(-1, -1));
    }
    if (state != nullptr) {
        state->PauseTiming();
    }
    // Destroyed by hand while the clock is stopped; left to the end of the function, the teardown
    // would be timed.
    scene.reset();
    if (state != nullptr) {
        state->ResumeTiming();
    }
    return placements;
}

bool IndexedAdd(BkInventory::BkInventory& inventory, BkInventory::Item& item) {
    return inventory.AddItem(&item);
}

// The fill runs on the first call and its result is kept for later ones. FillAndCheck calls this
// after its timed loop, so the extra fill stays out of the figures.
const Placements& Reference() {
    static const Placements reference = Fill(IndexedAdd);
    return reference;
}

void Report(benchmark::State& state, const Placements& placements) {
    int placed = 0;
    long cells = 0;
    for (std::size_t k = 0; k < placements.size(); ++k) {
        if (placements[k].first >= 0) {
            const auto [w, h] = kFootprints[k % std::size(kFootprints)];
            ++placed;
            cells += w * h;
        }
    }
    state.counters["placed"] = placed;
    state.counters["cellsCovered"] = static_cast<double>(cells);
}

// Times the fills, then checks the last one against the reference placements.
template <class Add>
void FillAndCheck(benchmark::State& state, Add add, const char* mismatch) {
    Placements placements;
    for (auto _ : state) {
        placements = Fill(add, &state);
    }
    // Refusals are compared too, so a single item placed one cell away, or refused in one run
    // only, marks the benchmark as failed.
    if (placements != Reference()) {
        state.SkipWithError(mismatch);
    }
    Report(state, placements);
}

void BM_FillIndexed(benchmark::State& state) {
    FillAndCheck(state, IndexedAdd, "indexed placements differ between runs");
}
BENCHMARK(BM_FillIndexed)->Unit(benchmark::kMillisecond);

void BM_FillLiteralBaseline(benchmark::State& state) {
    FillAndCheck(state, LiteralAddItem, "the literal scan placed items elsewhere than AddItem");
}
BENCHMARK(BM_FillLiteralBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
