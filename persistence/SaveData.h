#pragma once
// The save controller. For now only the shared record of the registered player rig, which the
// inventory reads when it lays out its grids.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

namespace BkInventory {

class SaveData : public engine::Component {
  public:
    // The registered player rig, which survives scene loads; none until one registers.
    static engine::Ref<engine::Object> instance;
};

}  // namespace BkInventory
