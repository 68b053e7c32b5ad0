/*
 * Creates the pieces a level is dressed with: each call makes objects in the given world and sets
 * up their components, and no state is kept here between calls. Solid and Volume are the base of
 * larger pieces: a crate is a solid box with loot on it, and a way to another level is a trigger
 * volume with a transition on it. Loose items and zombies are copied from templates, which have to
 * exist before these calls. GatherUnder goes by creation order, so its root must be made before
 * the parts it collects.
 */
#include "content/Props.h"

#include "content/GameTemplates.h"
#include "content/ItemTemplates.h"
#include "inventory/AssetsDatabase.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "persistence/LevelPoint.h"
#include "persistence/LevelTransition.h"
#include "persistence/SaveData.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace content::props {

namespace {

// A zombie's body parts, on the template every zombie of the game is copied from.
engine::Object& DressZombie(engine::Object& body) {
    auto* capsule = body.AddComponent<engine::CapsuleCollider>();
    // The centre is half the height, 1 of 2, so the capsule runs from 0 to 2 above the origin and
    // the body's position is where its feet stand.
    capsule->center = {0.0f, 1.0f, 0.0f};
    capsule->radius = 0.4f;
    capsule->height = 2.0f;
    auto* zombie = body.AddComponent<shooter::ZombieNPC>();
    zombie->agent = body.AddComponent<engine::NavMeshAgent>();
    zombie->audioSource = &Speaker(body);
    zombie->attackSound = engine::AudioClip::Make("zombie_attack", 0.8f);
    return body;
}

}  // namespace

engine::Object& Solid(engine::World& world, const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                      engine::Object* parent) {
    engine::Object& o = world.CreateObject(name, parent);
    o.SetPosition(centre);
    // The size goes on the collider and the scale is left alone, so children put under the box are
    // not stretched by it.
    o.AddComponent<engine::BoxCollider>()->size = size;
    return o;
}

engine::Object& Volume(engine::World& world, const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                       engine::Object* parent) {
    engine::Object& o = world.CreateObject(name, parent);
    o.SetPosition(centre);
    // Here the size is the object's scale, so children and any later change to the collider's own
    // size are multiplied by it.
    o.SetLocalScale(size);
    o.AddComponent<engine::BoxCollider>()->isTrigger = true;
    return o;
}

BkInventory::SaveData& SaveController(engine::World& world, const GameTemplates& templates) {
    auto* catalogue = world.CreateObject("Catalogue").AddComponent<BkInventory::AssetsDatabase>();
    for (engine::Object* t : templates.items) {
        catalogue->items.emplace_back(t);
    }
    // A load lays the saved soldiers and zombies out again from these.
    catalogue->NPCs.emplace_back(templates.soldier);
    catalogue->zombie = templates.zombie;
    auto* save = world.CreateObject("Save Controller").AddComponent<BkInventory::SaveData>();
    save->assetsDatabase = catalogue;
    // A load after the player's death makes the player again from this.
    save->gameTemplate = templates.playerRig;
    return *save;
}

engine::Object& LevelWay(engine::World& world, const std::string& name, engine::Vec3 centre,
                         engine::Vec3 size, int sceneId) {
    engine::Object& way = Volume(world, name, centre, size);
    way.AddComponent<BkInventory::LevelTransition>()->sceneId = sceneId;
    return way;
}

engine::Object& LevelEntry(engine::World& world, const std::string& name, engine::Vec3 at, bool movePlayer) {
    engine::Object& entry = world.CreateObject(name);
    entry.SetPosition(at);
    auto* point = entry.AddComponent<BkInventory::LevelPoint>();
    point->loadPersistentItemsOnSceneStart = true;
    point->movePlayerHereOnSceneEnter = movePlayer;
    return entry;
}

// Compares the template object's name, not the title stored on its item, and takes the first
// match; null when no name fits.
BkInventory::Item* TemplateItem(const std::vector<engine::Object*>& templates, const std::string& title) {
    for (engine::Object* t : templates) {
        if (t->Name() == title) {
            return t->GetComponent<BkInventory::Item>();
        }
    }
    return nullptr;
}

void Loose(engine::World& world, const std::vector<engine::Object*>& templates, const std::string& title,
           engine::Vec3 at) {
    // When Spawn gives no copy, nothing is placed and the caller is not told.
    if (engine::Object* copy = ItemTemplates::Spawn(world, templates, title)) {
        copy->SetPosition(at);
    }
}

engine::Object& Crate(engine::World& world, const std::vector<engine::Object*>& templates,
                      const std::string& name, engine::Vec3 at, const std::vector<std::string>& titles,
                      int count) {
    engine::Object& crate = Solid(world, name, at, {1.0f, 1.0f, 1.0f});
    crate.SetTag("LootBox");
    // Inactive until the designer's lists are in place, as the container reads them when created.
    crate.SetActive(false);
    auto* loot = crate.AddComponent<BkInventory::LootBox>();
    loot->spawnRandomItems = true;
    loot->randomItemsCount = count;
    for (const std::string& title : titles) {
        // A title with no matching template adds an empty entry instead of being skipped, so the
        // titles must be template names exactly as spelled there.
        loot->randomItems.emplace_back(TemplateItem(templates, title));
    }
    crate.SetActive(true);
    return crate;
}

engine::Object& ZombieTemplate(engine::World& world) { return DressZombie(world.CreateTemplate("Zombie")); }

engine::Object& Zombie(engine::World& world, const GameTemplates& templates, engine::Vec3 feet) {
    // The zombie template is dereferenced without a test, so it must be set before a level is
    // built.
    return world.Instantiate(*templates.zombie, feet, engine::kIdentity);
}

void GatherUnder(engine::World& world, engine::Object& root) {
    for (engine::Object* part : world.AllObjects()) {
        // A higher creation id means made later than root, which also leaves root itself out.
        // Parts that already have a parent are passed over and move with it, so each built
        // hierarchy stays whole.
        if (part->CreationId() > root.CreationId() && part->Parent() == nullptr) {
            part->SetParent(&root, true);
        }
    }
}

engine::AudioSource& Speaker(engine::Object& o) {
    auto* source = o.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return *source;
}

}  // namespace content::props
