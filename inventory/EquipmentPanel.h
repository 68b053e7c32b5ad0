#pragma once
// An equipment area of the inventory (a holster, say): a small grid that accepts one item type
// and reports what is equipped in it. On its frame tick it notices a newly equipped or a removed
// item, fires its signals and asks the weapon slots to put away a removed weapon.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/input/KeyCode.h"

#include <string>

namespace BkInventory {

class GridSlot;
class Item;

class EquipmentPanel : public engine::Component {
  public:
    engine::Ref<Item> equipedItem;
    // The item the panel last reported as equipped.
    engine::Ref<Item> lastItem;
    // The panel's top-left cell; set by the inventory's layout.
    engine::Ref<GridSlot> mainSlot;
    // Size of the panel's grid, in cells.
    int width = 1;
    int height = 1;
    engine::Signal OnItemEquip;
    engine::Signal OnItemRemove;
    // The item type this panel accepts.
    std::string allowedItemType;
    // Selects this panel's weapon.
    engine::KeyCode activateKey = engine::KeyCode::None;

    // Reports at most one change per tick: an item newly equipped, or the reported one gone.
    void OnTick() override;
    // Asks the first weapon slots in the scene to hide the weapon of the item last reported.
    void Local_EquipmentPanelDisableRemovedWeapon();

    static void RegisterOperations(engine::Operations<EquipmentPanel>& ops);

  private:
    // Whether an item is being reported, and its title: a reported item that is destroyed reads
    // as none, yet its removal must still be reported and its weapon put away.
    bool reporting_ = false;
    std::string reportedTitle_;
};

}  // namespace BkInventory
