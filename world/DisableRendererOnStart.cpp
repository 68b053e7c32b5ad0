/*
 * Switches off the mesh renderer alone, once; an object without one is left unchanged.
 */
#include "world/DisableRendererOnStart.h"

#include "platform/core/Object.h"
#include "platform/media/MeshRenderer.h"

void DisableRendererOnStart::OnStart() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
}
