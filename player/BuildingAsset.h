#pragma once
// One building the player can put up (a barricade, a crate): a data asset naming it, describing it,
// holding the object template that is copied for its preview (which becomes the building once
// placed), and its cost in inventory items.

#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace BraskFPS {

class BuildingAsset {
  public:
    // Label of the building's button.
    std::string BuildingName;
    std::string Description;
    engine::Ref<engine::Object> BuildingObject;
    // Image of the building's button.
    engine::Sprite BuildingIcon;
    // Item templates of the cost; each one's Item id names a kind of item.
    std::vector<engine::Ref<engine::Object>> buildingCostItems;
    // For each cost template, how many placed inventory items of that kind are needed.
    std::vector<int> builingCostItemsAmont;
};

using BuildingAssetPtr = std::shared_ptr<const BuildingAsset>;

}  // namespace BraskFPS
