#include "inventory/InventoryItem.h"

#include "inventory/BkInventory.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/SoundManager.h"

namespace BkInventory {

void InventoryItem::OnEnable() {
    engine::Object& self = GetObject();
    if (m_rect == nullptr) {
        m_rect = self.GetComponent<engine::RectTransform>();
    }
    if (inventory == nullptr) {
        inventory = GetWorld().FindFirst<BkInventory>();
    }
    if (image == nullptr) {
        image = self.GetComponent<engine::Image>();
    }
    if (stackText == nullptr) {
        stackText = self.GetComponentInChildren<engine::Text>();
    }
    if (soundManager == nullptr) {
        soundManager = GetWorld().FindFirst<SoundManager>();
    }
}

}  // namespace BkInventory
