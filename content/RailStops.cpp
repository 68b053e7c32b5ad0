/*
 * Registers two scenes that lead to each other and supplies the one function that builds both.
 * AddTo makes the item, soldier, zombie and player rig templates once, describes each stop in a
 * layout, and adds a scene builder that keeps its own copy of the template pointers and of that
 * layout. When a scene is built, BuildStop lays everything out from those, in an order that
 * matters for the entry and the rig. Only the layout and the destination index differ between the
 * stops, so a change in BuildStop reaches both.
 */
#include "content/RailStops.h"

#include "content/InventoryRig.h"
#include "content/ItemTemplates.h"
#include "content/PlayerRig.h"
#include "content/SoldierTemplate.h"
#include "content/WeaponRig.h"
#include "inventory/AssetsDatabase.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "persistence/LevelPoint.h"
#include "persistence/LevelTransition.h"
#include "persistence/SaveData.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

#include <string>

namespace content {

namespace {

using engine::Quat;
using engine::Vec3;

// The title is a plain pointer and layouts are copied into the scene builders, so it must point at
// text that lives as long as they do, such as a string literal.
struct LooseItem {
    const char* title;
    Vec3 at;
};

// What tells one stop from the other.
struct StopLayout {
    // The way across to the other stop, and where it stands.
    const char* wayName;
    Vec3 wayAt;
    std::vector<LooseItem> items;
    // Always in its crate; the crate adds `randomCount` drawn from `randomTitles`.
    const char* crateName;
    std::vector<const char*> crateTitles;
    std::vector<const char*> randomTitles;
    int randomCount;
    Vec3 crateAt;
    Vec3 soldierAt;
    Vec3 zombieAt;
};

// Looks at the title on the item component, not at the object's name; templates without an item
// are skipped and the first match wins. Null when nothing matches.
engine::Object* TemplateTitled(const std::vector<engine::Object*>& templates, std::string_view title) {
    for (engine::Object* t : templates) {
        if (const auto* item = t->GetComponent<BkInventory::Item>();
            item != nullptr && item->title == title) {
            return t;
        }
    }
    return nullptr;
}

// Keeps the order of the titles and drops those with no template, so the result can be shorter
// than the list; a title given twice appears twice.
std::vector<engine::Ref<BkInventory::Item>> ItemsTitled(const std::vector<engine::Object*>& templates,
                                                        const std::vector<const char*>& titles) {
    std::vector<engine::Ref<BkInventory::Item>> items;
    for (const char* title : titles) {
        if (engine::Object* t = TemplateTitled(templates, title)) {
            items.emplace_back(t->GetComponent<BkInventory::Item>());
        }
    }
    return items;
}

engine::Object& MakeZombieTemplate(engine::World& world) {
    engine::Object& zombie = world.CreateTemplate("Zombie");
    auto* capsule = zombie.AddComponent<engine::CapsuleCollider>();
    // Half of the 1.8 height, so the capsule's foot is at the origin and a copy placed at y = 0
    // stands on the ground.
    capsule->center = {0.0f, 0.9f, 0.0f};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    zombie.AddComponent<engine::NavMeshAgent>()->speed = 3.0f;
    zombie.AddComponent<engine::Animator>();
    zombie.AddComponent<engine::AudioSource>()->playOnAwake = false;
    zombie.AddComponent<shooter::ZombieNPC>();
    return zombie;
}

// The inventory window and the player with its camera and weapons, gathered under one object.
engine::Object& MakeRigTemplate(engine::World& world) {
    // Made first because FinishTemplate gathers the top-level objects created after it; anything
    // built before this line would stay outside the rig.
    engine::Object& rig = world.CreateObject("Player Rig");
    const InventoryRig inventory = InventoryRig::Build(world);
    // The weapons are built against the inventory, so it has to exist first.
    const WeaponRig hands = WeaponRig::Build(world, inventory);
    engine::Object& player = *inventory.player;
    player.SetPosition({0.0f, 1.0f, 0.0f});
    player.AddComponent<engine::AudioSource>()->playOnAwake = false;
    player.AddComponent<shooter::PlayerStats>();
    player.AddComponent<shooter::PlayerController>();
    PlayerRig::FinishTemplate(world, rig, *hands.weapons);
    return rig;
}

void BuildStop(engine::World& world, const RailStops& stops, const StopLayout& layout, int otherStop) {
    engine::Object& ground = world.CreateObject("Ground");
    ground.SetTag("Terrain");
    // With a thickness of 1, a centre at -0.5 puts the walking surface at y = 0, the height the
    // other positions are measured from.
    ground.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>()->size = {120.0f, 1.0f, 120.0f};

    // Before the rig, so that on the first scene of a run it starts while no rig is registered.
    engine::Object& entry = world.CreateObject("Entry");
    entry.SetPosition({0.0f, 1.0f, 0.0f});
    entry.AddComponent<BkInventory::LevelPoint>()->loadPersistentItemsOnSceneStart = true;

    auto* catalogue = world.CreateObject("Catalogue").AddComponent<BkInventory::AssetsDatabase>();
    for (engine::Object* t : stops.itemTemplates) {
        catalogue->items.emplace_back(t);
    }
    catalogue->NPCs.emplace_back(stops.soldierTemplate);
    catalogue->zombie = stops.zombieTemplate;
    auto* save = world.CreateObject("Save Controller").AddComponent<BkInventory::SaveData>();
    save->assetsDatabase = catalogue;
    save->gameTemplate = stops.rigTemplate;

    // The template is held inactive, so its copy has to be switched on here.
    world.Instantiate(*stops.rigTemplate).SetActive(true);

    for (const LooseItem& loose : layout.items) {
        if (engine::Object* item = ItemTemplates::Spawn(world, stops.itemTemplates, loose.title)) {
            item->SetPosition(loose.at);
        }
    }

    // Set up while inactive: the crate takes its contents when created.
    engine::Object& crate = world.CreateObject(layout.crateName);
    crate.SetActive(false);
    crate.SetTag("LootBox");
    crate.SetPosition(layout.crateAt);
    // Both layouts put the crate at y = 0.4, so a box 0.8 high rests on the ground.
    crate.AddComponent<engine::BoxCollider>()->size = {1.0f, 0.8f, 0.6f};
    auto* loot = crate.AddComponent<BkInventory::LootBox>();
    loot->lootBoxItems = ItemsTitled(stops.itemTemplates, layout.crateTitles);
    loot->spawnRandomItems = true;
    loot->randomItems = ItemsTitled(stops.itemTemplates, layout.randomTitles);
    loot->randomItemsCount = layout.randomCount;
    crate.SetActive(true);

    // Far from the player's ways, facing away: they stand by unless the player goes to them.
    engine::Object& soldier =
        world.Instantiate(*stops.soldierTemplate, layout.soldierAt, engine::Euler(0.0f, 180.0f, 0.0f));
    soldier.GetComponent<shooter::SoldierNPC>()->NPCNameInDatabase = std::string(RailStops::kSoldierName);
    world.Instantiate(*stops.zombieTemplate, layout.zombieAt, engine::Euler(0.0f, 90.0f, 0.0f));

    engine::Object& way = world.CreateObject(layout.wayName);
    way.SetPosition(layout.wayAt);
    auto* volume = way.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // Centred at y = 2, the volume reaches from 1 to 3 and so stays clear of the ground's box;
    // across the way it spans x from -3 to 3.
    volume->size = {6.0f, 2.0f, 1.0f};
    way.AddComponent<BkInventory::LevelTransition>()->sceneId = otherStop;
}

}  // namespace

RailStops RailStops::AddTo(engine::World& world) {
    RailStops stops;
    stops.itemTemplates = ItemTemplates::Create(world);
    stops.soldierTemplate = &SoldierTemplate::Create(world);
    stops.soldierTemplate->GetComponent<shooter::SoldierNPC>()->NPCNameInDatabase = std::string(kSoldierName);
    stops.zombieTemplate = &MakeZombieTemplate(world);
    stops.rigTemplate = &MakeRigTemplate(world);

    const StopLayout junction{"To Outpost",
                              {0.0f, 2.0f, 15.0f},
                              {{"Rifle Ammo", {2.0f, 0.1f, 3.0f}},
                               {"Canned Food", {-2.0f, 0.1f, 4.0f}},
                               {"Wood", {3.0f, 0.1f, -2.0f}}},
                              "Junction Crate",
                              {"Medkit"},
                              {"Pistol Ammo", "Water Bottle", "Grenade"},
                              2,
                              {-4.0f, 0.4f, 6.0f},
                              {40.0f, 0.0f, 50.0f},
                              {-40.0f, 0.0f, -40.0f}};
    const StopLayout outpost{"To Junction",
                             {0.0f, 2.0f, -15.0f},
                             {{"Pistol", {1.5f, 0.1f, -3.0f}}, {"Water Bottle", {-1.5f, 0.1f, -4.0f}}},
                             "Outpost Crate",
                             {"Pistol Ammo"},
                             {"Rifle Ammo", "Canned Food", "Medkit"},
                             2,
                             {4.0f, 0.4f, -6.0f},
                             {-40.0f, 0.0f, -50.0f},
                             {40.0f, 0.0f, 40.0f}};
    // The indices are known before either builder runs.
    stops.junction = static_cast<int>(world.SceneCount());
    // Scenes take the next free index in the order they are added, so with three scenes already
    // listed junction is 3 and outpost 4. The AddScene calls below must keep this order, with
    // nothing added between them.
    stops.outpost = stops.junction + 1;
    // Captures by value, as the builder runs after AddTo has returned; stops is copied with both
    // indices already set, which is why they are worked out above.
    world.AddScene(std::string(kJunction),
                   [stops, junction](engine::World& w) { BuildStop(w, stops, junction, stops.outpost); });
    world.AddScene(std::string(kOutpost),
                   [stops, outpost](engine::World& w) { BuildStop(w, stops, outpost, stops.junction); });
    return stops;
}

}  // namespace content
