/*
 * Fills the cell's image from its own object unless one is already set.
 */
#include "inventory/GridSlot.h"

#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace BkInventory {

void GridSlot::OnEnable() {
    if (image == nullptr) {
        image = GetObject().GetComponent<engine::Image>();
    }
}

}  // namespace BkInventory
