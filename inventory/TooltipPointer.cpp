/*
 * Passes the hover on one item to the tooltip through static fields, so it needs no reference to a
 * panel.
 */
#include "inventory/TooltipPointer.h"

#include "inventory/Item.h"
#include "inventory/Tooltip.h"
#include "platform/core/Object.h"

namespace BkInventory {

void TooltipPointer::OnEnable() { item = GetObject().GetComponent<Item>(); }

void TooltipPointer::OnPointerEnter(engine::PointerEvent& /*event*/) {
    Tooltip::showTooltip = true;
    Tooltip::hoveredItem = item;
}

// hoveredItem keeps the last item; only the flag ends the hover.
void TooltipPointer::OnPointerExit(engine::PointerEvent& /*event*/) { Tooltip::showTooltip = false; }

}  // namespace BkInventory
