/*
 * Each tick sends the world's DebugDraw service a ray from the object's position, its forward
 * vector scaled by kLength.
 */
#include "npc/DrawRay.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/media/DebugDraw.h"

namespace {

constexpr float kLength = 100.0f;

}  // namespace

void DrawRay::OnTick() {
    const engine::Object& self = GetObject();
    GetWorld().Service<engine::DebugDraw>().DrawRay(self.Position(), self.Forward() * kLength);
}
