#pragma once
// The small panel that follows the pointer while it rests on an item lying in the world, with the
// item's title and description. Items announce the hover through their TooltipPointer.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace BkInventory {

class Item;

class Tooltip : public engine::Component {
  public:
    // The body text.
    engine::Ref<engine::Text> tooltip;
    // The title.
    engine::Ref<engine::Text> header;
    // The panel's own rectangle, taken when created.
    engine::Ref<engine::RectTransform> rectTransform;
    // Whether the pointer rests on an item; shared by every item's pointer hook.
    static bool showTooltip;
    static engine::Ref<Item> hoveredItem;

    void OnCreate() override;
    // Shows the panel at the pointer while an item is hovered, hides it otherwise.
    void OnTick() override;

    // Fills the texts from an item; both empty for none.
    void GenerateContent(Item* item);

  private:
    // The panel's look is its graphics and children: they are shown and hidden rather than the
    // panel's own object, which must keep ticking while hidden to show itself again.
    void SetShown(bool shown);
};

}  // namespace BkInventory
