#include "npc/Cover.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace BraskFPS {

void Cover::OnStart() {
    m_collider = GetComponent<engine::Collider>();
    if (m_collider == nullptr) {
        // Without its own collider nobody can tell whether an enemy sees the spot.
        engine::Log::Write("Cover point " + GetObject().Name() + " has no collider; no soldier will take it");
    }
}

}  // namespace BraskFPS
