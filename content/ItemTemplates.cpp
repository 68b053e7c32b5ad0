/*
 * Turns a constant table into item templates, one object per row, and makes live copies of them by
 * title. Create runs first and returns the list; Spawn, like other code that needs an item,
 * searches that list and leaves the templates themselves untouched. Titles act as the lookup key,
 * so two rows must not share one.
 */
#include "content/ItemTemplates.h"

#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/Consumable.h"

#include <optional>
#include <string>

namespace content {

namespace {

// Rows are filled by position, so reordering fields would silently shift values of the same type.
// A new field belongs at the end with a default, as with the last two, which let a plain item stop
// at its icon.
struct ItemEntry {
    int id;
    const char* title;
    const char* type;
    const char* description;
    int width;
    int height;
    bool stackable;
    // Unstackable rows use 1 for both sizes. For a stackable one the pickup size must fit the
    // limit: rifle rounds come 30 at a time with a limit of 120, so four pickups fill a stack.
    int maxStackSize;
    int stackSize;  // what one pickup holds
    const char* icon;
    // Eaten, drunk or applied: carries the kit's consumable, so a double click uses one unit, and
    // each unit used restores `restores` points of this.
    std::optional<shooter::Consumable::Effect> consumable = std::nullopt;
    // Read only when consumable is set; the wood row leaves it at 0.
    int restores = 0;
};

using Effect = shooter::Consumable::Effect;

// Footprints suit a 5 × 4 backpack: a rifle takes a long strip, a pistol a square, rounds and
// consumables single cells; stacks hold what a player would carry in one pouch.
constexpr ItemEntry kItems[] = {
    {ItemTemplates::kRifle, "Rifle", "Weapon", "Automatic rifle chambered for 5.45 mm rounds.", 4, 2, false,
     1, 1, "icon_rifle"},
    {ItemTemplates::kPistol, "Pistol", "Weapon", "Semi-automatic sidearm chambered for 9 mm rounds.", 2, 2,
     false, 1, 1, "icon_pistol"},
    {ItemTemplates::kRifleAmmo, "Rifle Ammo", "Ammo", "5.45 mm rounds for the rifle.", 1, 1, true, 120, 30,
     "icon_rifle_ammo"},
    {ItemTemplates::kPistolAmmo, "Pistol Ammo", "Ammo", "9 mm rounds for the pistol.", 1, 1, true, 100, 15,
     "icon_pistol_ammo"},
    {ItemTemplates::kGrenade, "Grenade", "Grenade", "Fragmentation grenade. Pull the pin, throw, take cover.",
     1, 1, true, 5, 1, "icon_grenade"},
    {ItemTemplates::kCannedFood, "Canned Food", "Food", "A tin of stew. Restores satiety.", 1, 1, true, 5, 1,
     "icon_canned_food", Effect::Satiety, 30},
    {ItemTemplates::kWaterBottle, "Water Bottle", "Water", "Clean drinking water. Restores hydration.", 1, 2,
     true, 3, 1, "icon_water_bottle", Effect::Hydration, 35},
    {ItemTemplates::kMedkit, "Medkit", "Medical", "Bandages and painkillers. Restores health.", 2, 1, true, 3,
     1, "icon_medkit", Effect::Health, 40},
    {ItemTemplates::kWood, "Wood", "Building", "Planks for building defences and furniture.", 2, 1, true, 50,
     10, "icon_wood"},
};

}  // namespace

// Nothing is cached: a second call makes a second full set, so the result should be kept and
// shared. The rows follow the item ids, which puts id 1 at index 0 and id 9 at index 8.
std::vector<engine::Object*> ItemTemplates::Create(engine::World& world) {
    std::vector<engine::Object*> templates;
    for (const ItemEntry& entry : kItems) {
        engine::Object& object = world.CreateTemplate(entry.title);
        object.SetTag("Item");
        auto* item = object.AddComponent<BkInventory::Item>();
        item->id = entry.id;
        item->title = entry.title;
        item->description = entry.description;
        item->type = entry.type;
        item->icon = engine::Sprite{entry.icon, {64.0f, 64.0f}};
        item->width = entry.width;
        item->height = entry.height;
        item->stackable = entry.stackable;
        item->maxStackSize = entry.maxStackSize;
        item->stackSize = entry.stackSize;
        // Tests whether an effect is present, not its value, so an effect whose enum value is 0
        // still counts. Canned Food gets Satiety with 30, while the rifle gets no Consumable.
        if (entry.consumable) {
            auto* consumable = object.AddComponent<shooter::Consumable>();
            consumable->effect = *entry.consumable;
            consumable->amount = entry.restores;
            // Bound by the method's name as text, so renaming Use in Consumable means changing
            // this string too; the compiler will not point it out.
            item->onUseEvent.AddListener(consumable, "Use");
        }
        templates.push_back(&object);
    }
    return templates;
}

// The title must match in full, case included: "Rifle" does not find "Rifle Ammo". Entries in the
// list must not be null.
engine::Object* ItemTemplates::Spawn(engine::World& world, const std::vector<engine::Object*>& templates,
                                     std::string_view title) {
    for (engine::Object* t : templates) {
        // Objects without an Item are passed over, and the first match ends the search.
        if (const auto* item = t->GetComponent<BkInventory::Item>();
            item != nullptr && item->title == title) {
            return &world.Instantiate(*t);
        }
    }
    // An unknown title is not logged, so the caller has to check for null.
    return nullptr;
}

}  // namespace content
