/*
 * Every tick the panel copies the shared hover flag onto its graphics and children and, while the
 * flag is set, moves to the mouse position. Its texts take a separate path: they change only when
 * GenerateContent is called, which the tick does not do.
 */
#include "inventory/Tooltip.h"

#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace BkInventory {

void Tooltip::OnCreate() { rectTransform = GetObject().GetComponent<engine::RectTransform>(); }

void Tooltip::OnTick() {
    SetShown(showTooltip);
    if (showTooltip) {
        if (engine::RectTransform* rect = rectTransform.Get()) {
            rect->SetScreenPosition(GetWorld().Service<engine::Input>().MousePosition());
        }
    }
}

void Tooltip::GenerateContent(Item* item) {
    if (engine::Text* title = header.Get()) {
        title->text = item != nullptr ? item->title : std::string();
    }
    if (engine::Text* body = tooltip.Get()) {
        body->text = item != nullptr ? item->description : std::string();
    }
}

void Tooltip::SetShown(bool shown) {
    engine::Object& self = GetObject();
    for (engine::Graphic* graphic : self.GetComponents<engine::Graphic>()) {
        graphic->SetEnabled(shown);
    }
    for (engine::Object* child : self.Children()) {
        // Children already in the wanted state are skipped, so a tick without a change of hover
        // makes no SetActive calls.
        if (child->ActiveSelf() != shown) {
            child->SetActive(shown);
        }
    }
}

}  // namespace BkInventory
