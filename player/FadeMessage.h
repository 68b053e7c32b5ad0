#pragma once
// A message on the HUD that fades out and clears itself: whatever text is put into the message
// widget shows at full opacity and is gone 1 / fadeSpeed seconds later.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class FadeMessage : public engine::Component {
  public:
    // The message widget the game writes into: the text of the latest enabled FadeMessage.
    static engine::Ref<engine::Text> _text;
    float fadeSpeed = 3.0f;
    // Opacity of the message now.
    float decrease = 1.0f;

    void OnEnable() override;
    void OnTick() override;
};
