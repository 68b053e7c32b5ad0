#pragma once
// A HUD text the player can hide and show again with F1 (a help line, say).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class HideMessage : public engine::Component {
  public:
    bool visible = true;
    // Its own text widget, taken when first active.
    engine::Ref<engine::Text> text;

    void OnStart() override;
    void OnTick() override;
};
