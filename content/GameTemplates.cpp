/*
 * Makes the templates that the level scenes share and gathers pointers to them. The items come
 * first, because the soldier's pockets and the player rig are filled from them.
 */
#include "content/GameTemplates.h"

#include "content/ItemTemplates.h"
#include "content/PlayerRig.h"
#include "content/Props.h"
#include "content/SoldierTemplate.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/SoldierNPC.h"

#include <string>

namespace content {

GameTemplates GameTemplates::Create(engine::World& world) {
    GameTemplates made;
    made.items = ItemTemplates::Create(world);

    made.soldier = &SoldierTemplate::Create(world);
    made.soldier->SetName(std::string(kSoldierName));
    // The same name goes on the object and into the NPC's database key, so the two stay equal.
    // This lookup and the next rely on SoldierTemplate::Create having added both components.
    made.soldier->GetComponent<shooter::SoldierNPC>()->NPCNameInDatabase = std::string(kSoldierName);
    // What a search of his body finds.
    auto* pockets = made.soldier->GetComponent<BkInventory::LootBox>();
    for (const char* title : {"Rifle Ammo", "Water Bottle"}) {
        pockets->lootBoxItems.emplace_back(props::TemplateItem(made.items, title));
    }
    made.coverPoint = &SoldierTemplate::CreateCoverPoint(world);
    made.zombie = &props::ZombieTemplate(world);
    made.playerRig = &PlayerRig::CreateTemplate(world, made.items);
    return made;
}

}  // namespace content
