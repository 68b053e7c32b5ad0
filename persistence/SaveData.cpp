/*
 * Saves a running scene as a set of five records and rebuilds it from them, and keeps a smaller
 * set of loose items and loot for each scene between visits. A requested load takes two steps: the
 * request reloads the scene and sets a shared flag, and a later tick finds the flag and applies
 * the records to the fresh scene. A game load reads and checks everything before it changes the
 * world, so a refused save leaves the scene as built. Writer and reader share one fixed order of
 * records.
 */
#include "persistence/SaveData.h"

#include "inventory/AssetsDatabase.h"
#include "inventory/BkInventory.h"
#include "inventory/EquipmentPanel.h"
#include "inventory/GridSlot.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "npc/CoverList.h"
#include "persistence/BarList.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveSet.h"
#include "persistence/SceneContents.h"
#include "persistence/SlotNumber.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/media/Camera.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/WeaponManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BkInventory {

// The class-wide values are defined with the folder's reset, in PersistenceClassWide.cpp.

namespace {

// A game load takes each record only whole, as the save wrote it.
constexpr SaveJson::Lengths kWhole = SaveJson::Lengths::Refuse;

// The rest of a save set, read and checked before any of it is applied.
struct SceneRecords {
    // The members follow files 1 to 4 of the set; file 0, the player, is read on its own.
    CharactersData characters;
    InventoryData inventory;
    LevelData items;
    LootBoxData loot;
};

// What a load writes to, all found before anything is changed.
struct LoadTargets {
    // Plain pointers into the scene, used within a single load and not kept after it.
    shooter::PlayerStats* stats = nullptr;
    shooter::PlayerController* controller = nullptr;
    engine::Object* player = nullptr;
    engine::Object* cameraHolder = nullptr;
    BkInventory* inventory = nullptr;
    const AssetsDatabase* catalogue = nullptr;
};

// Reads files 1 to 4; the caller has already dealt with file 0. One failed record makes the whole
// result empty, so the caller never holds a partly read scene. The applying functions index
// parallel arrays by a single count, which is why records are read in the mode that refuses uneven
// lengths.
std::optional<SceneRecords> ReadSceneRecords(const std::vector<std::string>& files) {
    // Every file is read, so that each bad one has its line.
    auto characters = SaveFiles::Read<CharactersData>(files[1], kWhole);
    auto inventory = SaveFiles::Read<InventoryData>(files[2], kWhole);
    auto items = SaveFiles::Read<LevelData>(files[3], kWhole);
    auto loot = SaveFiles::Read<LootBoxData>(files[4], kWhole);
    if (!characters || !inventory || !items || !loot) {
        return std::nullopt;
    }
    return SceneRecords{std::move(*characters), std::move(*inventory), std::move(*items), std::move(*loot)};
}

void ApplyPlayer(const PlayerStatsData& d, const LoadTargets& to) {
    shooter::PlayerStats& stats = *to.stats;
    stats.health = d.health;
    stats.useConsumeSystem = d.useConsumeSystem;
    stats.hydratation = d.hydratation;
    stats.hydratationSubstractionRate = d.hydratationSubstractionRate;
    stats.thirstDamage = d.thirstDamage;
    stats.hydratationTimer = d.hydratationTimer;
    stats.satiety = d.satiety;
    stats.satietySubstractionRate = d.satietySubstractionRate;
    stats.hungerDamage = d.hungerDamage;
    stats.satietyTimer = d.satietyTimer;
    // The look state goes back together with the pose, so that the controller's accumulated angles
    // and the restored rotations come from the same moment.
    to.controller->targetDirection = d.targetDirection;
    to.controller->mouseAbsolute = d.mouseAbsolute;
    to.controller->smoothMouse = d.smoothMouse;
    to.player->SetPositionAndRotation(d.playerPosition, d.playerRotation);
    // Set after the player's own pose: if the holder sits below the player in the hierarchy,
    // turning the player later would turn it too.
    to.cameraHolder->SetRotation(d.camRotation);
}

// Places a character copied from `model` with its agent held off, so that the agent starts afresh
// from where it is put instead of walking there.
template <class Character, class Settle>
void PlaceCharacter(engine::World& world, const engine::Object& model, engine::Vec3 position,
                    engine::Quat rotation, Settle&& settle) {
    // The order is copy, agent off, pose, `settle`, agent on, so the character's saved state is in
    // place by the time its agent starts.
    engine::Object& copy = world.Instantiate(model);
    engine::NavMeshAgent* agent = copy.GetComponent<engine::NavMeshAgent>();
    if (agent != nullptr) {
        agent->SetEnabled(false);
    }
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    // A model without the expected component is still placed; only its saved state is skipped.
    if (Character* character = copy.GetComponent<Character>()) {
        settle(*character);
    }
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
}

// Replaces the scene's soldiers and zombies with the saved ones. Both searches run before the
// first copy is made, so neither can pick up a restored character and destroy it.
void ApplyCharacters(engine::World& world, const CharactersData& d, const AssetsDatabase& catalogue) {
    for (shooter::SoldierNPC* soldier : world.FindAll<shooter::SoldierNPC>()) {
        world.Destroy(soldier->GetObject());
    }
    for (shooter::ZombieNPC* zombie : world.FindAll<shooter::ZombieNPC>()) {
        world.Destroy(zombie->GetObject());
    }
    // The names set the count and the other npc arrays are read at the same index, so they must be
    // equally long. A soldier saved at height 2 is placed at height 3.
    for (std::size_t i = 0; i < d.npcName.size(); ++i) {
        const engine::Object* model = catalogue.FindNPC(d.npcName[i]);
        if (model == nullptr) {
            // A name the catalogue does not know costs only that soldier; the ones after it are
            // still restored.
            continue;
        }
        // Raised a unit, so that the soldier settles onto the ground rather than into it.
        const engine::Vec3 at = d.npcPos[i] + engine::Vec3(0.0f, 1.0f, 0.0f);
        const engine::Vec3 look = d.npcLookAtTarget[i];
        // The lambda holds `look` by reference, which works because PlaceCharacter calls it before
        // returning.
        PlaceCharacter<shooter::SoldierNPC>(
            world, *model, at, d.npcRot[i],
            [&](shooter::SoldierNPC& soldier) { soldier.lookPosition = look; });
    }
    const engine::Object* zombie = catalogue.ReturnZombie();
    if (zombie == nullptr) {
        if (!d.zombiePos.empty()) {
            engine::Log::Write("The catalogue has no zombie: " + std::to_string(d.zombiePos.size()) +
                               " saved zombies are not restored");
        }
        return;
    }
    // Zombies go exactly where they were saved, without the extra unit of height that soldiers
    // get.
    for (std::size_t j = 0; j < d.zombiePos.size(); ++j) {
        const bool worried = d.zombieIsWorried[j];
        PlaceCharacter<shooter::ZombieNPC>(world, *zombie, d.zombiePos[j], d.zombieRot[j],
                                           [&](shooter::ZombieNPC& z) { z.isWorried = worried; });
    }
}

// A rig that survived the reload still carries what it carried: it is emptied first, so that
// nothing is placed twice. The weapon in hand goes with it.
void EmptyInventory(engine::World& world, BkInventory& inventory, BraskFPS::WeaponManager* weapons) {
    if (weapons != nullptr) {
        weapons->HideWeapon();
    }
    // A copy is walked, so that removals from the live list cannot upset the loop.
    const std::vector<engine::Ref<InventoryItem>> placed = inventory.inventoryItems;
    for (const auto& entry : placed) {
        InventoryItem* widget = entry.Get();
        if (widget == nullptr) {
            continue;
        }
        // Fetched before the widget is removed, since afterwards the widget may no longer lead to
        // its item.
        Item* held = widget->item.Get();
        inventory.RemoveInventoryItem(widget);
        if (held != nullptr) {
            world.Destroy(held->GetObject());
        }
    }
    for (const auto& entry : inventory.equipmentPanels) {
        EquipmentPanel* panel = entry.Get();
        if (panel == nullptr) {
            continue;
        }
        panel->equipedItem = nullptr;
        // The panel reports its loss now rather than at its next tick, which may come after the
        // saved items are equipped and their weapon drawn: its report of an old item would put
        // away a drawn weapon of the same title.
        if (panel->IsActiveAndEnabled()) {
            // Ticked by hand only if the panel is active and enabled, as it would have to be to
            // tick by itself.
            panel->OnTick();
        }
    }
}

// Whether every cell that exists in the footprint is free; a damaged save must not lay two items
// over one cell.
bool FootprintFree(BkInventory& inventory, int x, int y, int width, int height) {
    // The 64-bit counters keep x + width from overflowing. At x = 2147483647 with width 2 the end
    // is 2147483649, and the INT32_MAX test stops the loop after the one index that still fits an
    // int.
    for (std::int64_t i = x; i < static_cast<std::int64_t>(x) + width && i <= INT32_MAX; ++i) {
        for (std::int64_t j = y; j < static_cast<std::int64_t>(y) + height && j <= INT32_MAX; ++j) {
            const GridSlot* slot = inventory.FindSlotByIndex(static_cast<int>(i), static_cast<int>(j));
            // A cell without a slot does not count as taken here; whether the item may lie there
            // is left to AddItem.
            if (slot != nullptr && !slot->free) {
                return false;
            }
        }
    }
    return true;
}

// Rebuilds the placed items in saved order, each as a fresh copy of its catalogue model at its
// saved slot. An item unknown to the catalogue is passed over, and one that does not fit is logged
// and destroyed, without stopping the rest. If two entries claim the same cell, the earlier one
// keeps it.
void ApplyInventory(engine::World& world, const InventoryData& d, BkInventory& inventory,
                    const AssetsDatabase& catalogue) {
    for (std::size_t j = 0; j < d.itemNames.size(); ++j) {
        const Item* model = catalogue.FindItem(d.itemNames[j]);
        if (model == nullptr) {
            continue;
        }
        engine::Object& copyObject = world.Instantiate(model->GetObject());
        Item* copy = copyObject.GetComponent<Item>();
        // Set before AddItem, so that the inventory receives the item with its saved count rather
        // than the model's.
        copy->stackSize = d.stackSize[j];
        const int x = SlotNumber::FromSaved(d.itemGridPos[j].x);
        const int y = SlotNumber::FromSaved(d.itemGridPos[j].y);
        // The footprint is tested first, and AddItem runs only if it passed, so a clash is found
        // before the inventory is changed.
        if (!FootprintFree(inventory, x, y, copy->width, copy->height) || !inventory.AddItem(copy, x, y)) {
            engine::Log::Write("Load: " + engine::Log::Quote(copy->title) + " has no room at slot (" +
                               std::to_string(x) + ", " + std::to_string(y) + "); it is removed");
            world.Destroy(copyObject);
            continue;
        }
        // The slot of the top-left cell alone decides about equipping: if it is linked to a panel,
        // the item becomes that panel's equipped one; otherwise it simply stays in the grid.
        const GridSlot* slot = inventory.FindSlotByIndex(x, y);
        EquipmentPanel* panel = slot != nullptr ? slot->equipmentPanel.Get() : nullptr;
        if (panel == nullptr) {
            continue;
        }
        panel->equipedItem = copy;
        // As a drop on the panel does, so that a drag of it that goes back lands equipped again.
        if (InventoryItem* widget = inventory.inventoryItems.back().Get();
            widget != nullptr && widget->item == copy) {
            // The comparison with `copy` guards the use of the last list entry: a widget that
            // shows some other item is not linked to this panel.
            widget->myEquipmentPanel = panel;
        }
    }
}

// Loot boxes are matched by their scene-object name: every box of a saved name gets that entry.
void ApplyLoot(engine::World& world, const LootBoxData& d, const std::vector<engine::Ref<LootBox>>& boxes,
               const AssetsDatabase& catalogue) {
    // Position ties the three members together: with names "crateA|crateB|", entry 1 of the titles
    // and of the stack sizes belongs to crateB.
    const std::vector<std::string> names = BarList::Read(d.lootBoxSceneNames);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::vector<std::string> titles = BarList::Read(d.itemNames[k]);
        const std::vector<std::int32_t> stackSizes = BarList::ReadNumbers(d.stackSize[k]);
        for (const auto& entry : boxes) {
            if (LootBox* box = entry.Get(); box != nullptr && box->GetObject().Name() == names[k]) {
                SceneContents::FillLootBox(world, catalogue, *box, titles, stackSizes, false);
            }
        }
    }
}

// Tells whether a placed item lies in the loot grid, judged by the slot at its top-left cell. The
// item's own inventory is asked first, and `fallback` stands in if it has none. With neither, or
// with no slot at that position, the answer is no, and Save then keeps the item with the
// inventory.
bool InLootGrid(const InventoryItem& placed, BkInventory* fallback) {
    BkInventory* inventory = placed.inventory != nullptr ? placed.inventory.Get() : fallback;
    const GridSlot* slot = inventory != nullptr ? inventory->FindSlotByIndex(placed.x, placed.y) : nullptr;
    return slot != nullptr && slot->isLoot;
}

}  // namespace

// Makes these methods reachable by name. Anything bound by name depends on the exact strings, so
// they must stay as spelt even if a method is renamed.
void SaveData::RegisterOperations(engine::Operations<SaveData>& ops) {
    ops.Add("Save", &SaveData::Save);
    ops.Add("Load", &SaveData::Load);
    ops.Add("SaveLevelPeristence", &SaveData::SaveLevelPeristence);
    ops.Add("LoadLevelPersistence", &SaveData::LoadLevelPersistence);
    ops.Add("ClearScenePersistence", &SaveData::ClearScenePersistence);
}

// Keeps the first save controller and removes the object of any later one. When the shared
// reference is empty, the controller that starts takes the place.
void SaveData::OnStart() {
    if (const SaveData* first = saveInstance.Get(); first != nullptr && first != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    saveInstance = this;
}

// Handles a pending load before it looks at the keys. A load key pressed in this tick therefore
// sets the flag only after it was tested, and the records wait for a later tick instead of being
// applied to the scene that is about to be replaced.
void SaveData::OnTick() {
    if (loadDataTrigger) {
        engine::Log::Write("Attemp to load player save");
        Load();
        // The soldiers listed so far are the fresh scene's, which the load replaced; the restored
        // ones join as they start.
        BraskFPS::CoverList::sceneActiveNPC = {};
        // Cleared whether or not the load succeeded, so that a refused save is not tried again
        // every tick. It is still set while Load runs, which keeps LoadLevelPersistence from
        // acting in between.
        loadDataTrigger = false;
    }
    const engine::Input& input = GetWorld().Service<engine::Input>();
    if (input.GetKeyDown(saveKeyCode)) {
        Save();
    }
    // Tested after the save key, so if both are pressed in one tick, the scene is written before
    // its reload is requested.
    if (input.GetKeyDown(loadKeyCode)) {
        RequestLoad();
    }
}

// Searches the scene only while the kept reference is empty. The result may be null, and both Save
// and Load go on without a weapon manager.
BraskFPS::WeaponManager* SaveData::FindWeaponManager() {
    if (weaponManager == nullptr) {
        weaponManager = GetWorld().FindFirst<BraskFPS::WeaponManager>();
    }
    return weaponManager.Get();
}

// Asks for a reload of the current scene and leaves the flag that makes a later tick apply the
// save. A living player's rig is left alone and Load refills it in place; a dead player's rig is
// removed here and replaced by a copy of the template.
void SaveData::RequestLoad() {
    engine::World& world = GetWorld();
    world.LoadScene(world.ActiveSceneIndex());
    // The flag is class-wide, so it outlives the scene being replaced. It also tells the fresh
    // scene's level point to leave the scene persistence files alone.
    loadDataTrigger = true;
    if (!shooter::PlayerStats::isPlayerDead) {
        return;
    }
    if (engine::Object* holder = world.FindByName("Camera Holder")) {
        // Found by name and destroyed separately, so the holder goes even if it is not a child of
        // the rig.
        world.Destroy(*holder);
    }
    if (engine::Object* rig = instance.Get()) {
        // Switched off first: destruction waits for the end of the frame, and until then the dead
        // rig's statistics would declare the player dead again.
        rig->SetActive(false);
        world.Destroy(*rig);
    }
    const engine::Object* model = gameTemplate.Get();
    if (model == nullptr) {
        engine::Log::Write("Save controller has no player rig template: the player is not re-created");
        return;
    }
    // The rig made now carries a living player; left set, the flag would show the new rig the
    // game-over screen.
    shooter::PlayerStats::isPlayerDead = false;
    engine::Object& rig = world.Instantiate(*model);
    // A template held as an inactive object in the scene gives an inactive copy; the rig must run.
    rig.SetActive(true);
    // Registered before its own start runs. A rig that the reloaded scene brings along then finds
    // this one registered and removes itself.
    instance = rig;
}

// Gathers the scene into five records and hands them over in one write. Player statistics, player
// controller and main camera are required, and without any one of them nothing is written. The
// weapon manager and the inventory may be missing.
void SaveData::Save() {
    engine::World& world = GetWorld();
    shooter::PlayerStats* stats = world.FindFirst<shooter::PlayerStats>();
    shooter::PlayerController* controller = world.FindFirst<shooter::PlayerController>();
    const engine::Camera* camera = engine::Camera::Main(world);
    BraskFPS::WeaponManager* weapons = FindWeaponManager();
    if (stats == nullptr || controller == nullptr || camera == nullptr) {
        engine::Log::Write(std::string("Game not saved: the scene has no ") +
                           (stats == nullptr        ? "player statistics"
                            : controller == nullptr ? "player controller"
                                                    : "main camera"));
        return;
    }

    // The arguments are positional and follow the record's member order. The player's pose is the
    // one held by the statistics component, while the view rotation is read from the main camera.
    const PlayerStatsData player(
        stats->health, stats->useConsumeSystem, stats->hydratation, stats->hydratationSubstractionRate,
        stats->thirstDamage, stats->hydratationTimer, stats->satiety, stats->satietySubstractionRate,
        stats->hungerDamage, stats->satietyTimer, stats->playerPosition, stats->playerRotation,
        camera->GetObject().Rotation(), controller->targetDirection, controller->mouseAbsolute,
        controller->smoothMouse);

    CharactersData characters;
    // Each pass appends once to every npc array. Skipping one of them for some soldier would shift
    // all later entries against each other.
    for (const shooter::SoldierNPC* soldier : world.FindAll<shooter::SoldierNPC>()) {
        const engine::Object& body = soldier->GetObject();
        characters.npcName.push_back(soldier->NPCNameInDatabase);
        characters.npcPos.push_back(body.Position());
        characters.npcRot.push_back(body.Rotation());
        // Carries no information; it keeps this array as long as the other npc arrays.
        characters.npcCurrentTarget.emplace_back(0.0f, 0.0f, 0.0f);
        characters.npcLookAtTarget.push_back(soldier->lookPosition);
    }
    for (const shooter::ZombieNPC* zombie : world.FindAll<shooter::ZombieNPC>()) {
        characters.zombiePos.push_back(zombie->GetObject().Position());
        characters.zombieRot.push_back(zombie->GetObject().Rotation());
        characters.zombieIsWorried.push_back(zombie->isWorried);
    }

    // Items in the loot grid belong to the container being searched: they are saved with it.
    std::vector<std::string> names;
    std::vector<std::int32_t> stackSizes;
    std::vector<engine::Vec2> slots;
    BkInventory* bag = world.FindFirst<BkInventory>();
    for (const InventoryItem* placed : world.FindAll<InventoryItem>()) {
        const Item* item = placed->item.Get();
        if (item == nullptr || InLootGrid(*placed, bag)) {
            // Skipped before any of the three arrays grows, so that they stay equally long.
            continue;
        }
        names.push_back(item->title);
        stackSizes.push_back(item->stackSize);
        slots.push_back(SlotNumber::ToSaved(placed->x, placed->y));
    }
    // The index -1, used as well when there is no weapon manager, makes Load draw no weapon.
    const InventoryData inventory(std::move(names), std::move(stackSizes), std::move(slots),
                                  weapons != nullptr ? weapons->GetActiveWeaponIndex() : -1);

    // Load reads the files by this order: 0 player, 1 characters, 2 inventory, 3 loose items, 4
    // loot. Changing it on one side only would hand a file to the wrong record type.
    SaveSet::Game(world.ActiveSceneName())
        .Write({SaveJson::Write(player), SaveJson::Write(characters), SaveJson::Write(inventory),
                SaveJson::Write(SceneContents::GatherLooseItems(world)),
                SaveJson::Write(SceneContents::GatherLoot(world))});
}

// Works in three stages: read and check the five records, find everything that will be written to,
// then change the world. Each early return lies in the first two stages, so a load that stops has
// not altered the scene. New steps that can fail belong before ApplyPlayer.
void SaveData::Load() {
    engine::Log::Write("Load started");
    engine::World& world = GetWorld();
    BraskFPS::WeaponManager* weapons = FindWeaponManager();
    const std::string scene = world.ActiveSceneName();
    const SaveSet set = SaveSet::Game(scene);
    // Comes before any file of the set is looked at, since a false result ends the load.
    if (!set.Recover()) {
        return;
    }
    const std::vector<std::string>& files = set.FileNames();
    // A missing file and an unreadable one both end as an empty optional and stop the load the
    // same way.
    const auto player =
        SaveFiles::Exists(files[0]) ? SaveFiles::Read<PlayerStatsData>(files[0], kWhole) : std::nullopt;
    if (!player) {
        engine::Log::Write("No save data found data found");
        return;
    }
    const auto records = ReadSceneRecords(files);
    if (!records) {
        engine::Log::Write("Load stopped: the save of scene " + engine::Log::Quote(scene) +
                           " is not whole; the scene is left as built");
        return;
    }

    LoadTargets to;
    to.stats = world.FindFirst<shooter::PlayerStats>();
    to.controller = world.FindFirst<shooter::PlayerController>();
    to.player = world.FindWithTag("Player");
    to.cameraHolder = world.FindByName("Camera Holder");
    to.inventory = world.FindFirst<BkInventory>();
    to.catalogue = assetsDatabase.Get();
    // Names the first missing target in the order tested. It stays null only when all six were
    // found, which is what allows the dereferences further down.
    const char* missing = to.stats == nullptr          ? "player statistics"
                          : to.controller == nullptr   ? "player controller"
                          : to.player == nullptr       ? "object tagged \"Player\""
                          : to.cameraHolder == nullptr ? "object named \"Camera Holder\""
                          : to.inventory == nullptr    ? "inventory"
                          : to.catalogue == nullptr    ? "catalogue on the save controller"
                                                       : nullptr;
    if (missing != nullptr) {
        engine::Log::Write(std::string("Load stopped: the scene has no ") + missing +
                           "; the scene is left as built");
        return;
    }
    const AssetsDatabase& catalogue = *to.catalogue;
    BkInventory& inventory = *to.inventory;

    ApplyPlayer(*player, to);
    ApplyCharacters(world, records->characters, catalogue);

    // What the fresh scene and the rig hold goes, to be rebuilt from the save.
    EmptyInventory(world, inventory, weapons);
    SceneContents::RemoveLooseItems(world);
    // Catches widgets that the inventory's own list did not hold and that EmptyInventory therefore
    // did not reach.
    for (InventoryItem* stray : world.FindAll<InventoryItem>()) {
        world.Destroy(stray->GetObject());
    }
    std::vector<engine::Ref<LootBox>> boxes;
    // Every box is emptied before any is filled, so a box the save does not name ends up empty
    // rather than with its built-in contents.
    for (LootBox* box : world.FindAll<LootBox>()) {
        box->lootBoxItems.clear();
        boxes.emplace_back(box);
    }

    // Switched off while the saved items go in, so that the saved slot alone decides what is
    // equipped. The former setting returns after the weapon is drawn; an early return added in
    // between would leave it off.
    const bool autoEquip = inventory.autoEquipItems;
    inventory.autoEquipItems = false;
    ApplyInventory(world, records->inventory, inventory, catalogue);
    // Has to follow ApplyInventory: the index stands for an equipment panel, and that panel needs
    // its item before the weapon can be drawn.
    if (records->inventory.activeWeaponIndex != -1 && weapons != nullptr) {
        weapons->ActivateByIndexOnLoad(records->inventory.activeWeaponIndex);
    }
    inventory.autoEquipItems = autoEquip;

    SceneContents::PlaceLooseItems(world, catalogue, records->items);
    ApplyLoot(world, records->loot, boxes, catalogue);
}

// Writes loose items first and loot second, the order in which LoadLevelPersistence takes the two
// file names. The set belongs to the scene active at the time of the call.
void SaveData::SaveLevelPeristence() {
    engine::World& world = GetWorld();
    SaveSet::ScenePersistence(world.ActiveSceneName())
        .Write({SaveJson::Write(SceneContents::GatherLooseItems(world)),
                SaveJson::Write(SceneContents::GatherLoot(world))});
}

// Lays the kept loose items and loot over the scene as built. It does nothing without a registered
// player rig or while a game load is pending, since Load restores both itself. The two files are
// independent: a missing or unreadable items file does not hold up the loot.
void SaveData::LoadLevelPersistence() {
    if (instance == nullptr || loadDataTrigger) {
        return;
    }
    engine::Log::Write("Loading persistence data");
    engine::World& world = GetWorld();
    const SaveSet set = SaveSet::ScenePersistence(world.ActiveSceneName());
    const AssetsDatabase* catalogue = assetsDatabase.Get();
    if (!set.Recover()) {
        return;
    }
    const std::string& itemsFile = set.FileNames()[0];
    const std::string& lootFile = set.FileNames()[1];
    const bool hasItems = SaveFiles::Exists(itemsFile);
    const bool hasLoot = SaveFiles::Exists(lootFile);
    // The catalogue is dereferenced below only where one of the files exists, so its absence
    // matters only in that case.
    if ((hasItems || hasLoot) && catalogue == nullptr) {
        engine::Log::Write("Scene persistence not loaded: the save controller has no catalogue");
        return;
    }

    // Each file is read before the scene's own contents go, so that a damaged one leaves them.
    if (hasItems) {
        if (const auto items = SaveFiles::Read<LevelData>(itemsFile)) {
            SceneContents::RemoveLooseItems(world);
            SceneContents::PlaceLooseItems(world, *catalogue, *items);
        }
    }
    if (!hasLoot) {
        return;
    }
    const auto loot = SaveFiles::Read<LootBoxData>(lootFile);
    if (!loot) {
        return;
    }
    // Paired by position: the i-th box of the scene search gets the i-th entry, whatever its name.
    const std::vector<LootBox*> boxes = world.FindAll<LootBox>();
    for (LootBox* box : boxes) {
        box->lootBoxItems.clear();
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        LootBox& box = *boxes[i];
        const std::string shown = engine::Log::Quote(box.GetObject().Name());
        // With three boxes and two saved entries, the third box has already been emptied above and
        // stays so.
        if (i >= loot->itemNames.size()) {
            engine::Log::Write("Loot box " + shown +
                               " has no entry in the scene persistence; it is left empty");
            continue;
        }
        std::vector<std::string> titles = BarList::Read(loot->itemNames[i]);
        std::vector<std::int32_t> stackSizes = BarList::ReadNumbers(loot->stackSize[i]);
        engine::Log::Write("Loot box " + shown + ": " + std::to_string(titles.size()) + " items");
        if (titles.size() != stackSizes.size()) {
            // Titles "Axe|Rope|Nails|" with sizes "1|2|" keep Axe with 1 and Rope with 2; Nails is
            // dropped for want of a size.
            const std::size_t kept = std::min(titles.size(), stackSizes.size());
            engine::Log::Write("Loot box " + shown + ": " + std::to_string(titles.size()) + " titles and " +
                               std::to_string(stackSizes.size()) + " stack sizes; keeping the first " +
                               std::to_string(kept));
            titles.resize(kept);
            stackSizes.resize(kept);
        }
        SceneContents::FillLootBox(world, *catalogue, box, titles, stackSizes, true);
    }
}

// Deletes the persistence set of every scene in the build, not just the active one; game saves are
// a different set and stay. The callback only logs, so a failed deletion in one scene does not
// keep the loop from the next.
void SaveData::ClearScenePersistence() {
    const engine::World& world = GetWorld();
    for (std::size_t index = 0; index < world.SceneCount(); ++index) {
        const std::string name = world.SceneNameByIndex(static_cast<int>(index));
        SaveSet::ScenePersistence(name).Delete([&](const std::string&) {
            engine::Log::Write("Attemp to clear persistence for scene " + name +
                               " is failed. Probably, scene persistent data not exist");
        });
    }
    engine::Log::Write("Persistence for all levels in build was removed");
}

}  // namespace BkInventory
