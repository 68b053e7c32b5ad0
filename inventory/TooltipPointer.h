#pragma once
// On an item lying in the world: tells the tooltip when the pointer comes over the item and when
// it leaves.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEnterHandler.h"
#include "platform/ui/PointerExitHandler.h"

namespace BkInventory {

class Item;

class TooltipPointer : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler {
  public:
    // The object's own item, taken whenever the component is enabled.
    engine::Ref<Item> item;

    void OnEnable() override;
    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
};

}  // namespace BkInventory
