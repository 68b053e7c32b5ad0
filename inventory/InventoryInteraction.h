#pragma once
// The item action panel: drop, use and split buttons acting on one placed item. Each button hides
// the panel once it has acted.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace BkInventory {

class BkInventory;
class InventoryItem;

class InventoryInteraction : public engine::Component {
  public:
    // The placed item the buttons act on.
    engine::Ref<::BkInventory::InventoryItem> InventoryItem;
    engine::Ref<::BkInventory::BkInventory> inventory;

    void OnStart() override;

    // Drops the item into the world.
    void RemoveItem();
    void Useitem();
    // Splits the stack in two.
    void UnstackItem();

    static void RegisterOperations(engine::Operations<InventoryInteraction>& ops);

  private:
    void Hide();
};

}  // namespace BkInventory
