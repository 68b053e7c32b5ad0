#pragma once
// The pointer to the spider: turns an arrow every frame so that its forward axis points at the
// spider, with world up as its up.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class playerController : public engine::Component {
  public:
    engine::Ref<engine::Object> Spider;
    engine::Ref<engine::Object> Arrow;

    void OnTick() override;
};
