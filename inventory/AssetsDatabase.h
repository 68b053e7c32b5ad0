#pragma once
// The catalogue of templates that saved games name: items by title, soldiers by their catalogue
// name, and the zombie.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace BkInventory {

class Item;

class AssetsDatabase : public engine::Component {
  public:
    // Item templates; each carries an Item.
    std::vector<engine::Ref<engine::Object>> items;
    // Soldier templates; each carries the kit's soldier component.
    std::vector<engine::Ref<engine::Object>> NPCs;
    engine::Ref<engine::Object> zombie;

    // The Item of the first template titled exactly `name`; none (and a log line) otherwise.
    Item* FindItem(std::string_view name) const;
    // The first soldier template whose catalogue name is `name`, or none.
    engine::Object* FindNPC(std::string_view name) const;
    engine::Object* ReturnZombie() const;
};

}  // namespace BkInventory
