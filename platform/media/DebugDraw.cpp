/*
 * Reduces rays to lines, so both share one list of start and end points, which BeginFrame empties.
 */
#include "platform/media/DebugDraw.h"

namespace engine {

DebugDraw::DebugDraw(World& /*world*/) {}

void DebugDraw::DrawLine(Vec3 start, Vec3 end, Rgba colour) { lines_.push_back({start, end, colour}); }

void DebugDraw::DrawRay(Vec3 start, Vec3 direction, Rgba colour) {
    DrawLine(start, start + direction, colour);
}

void DebugDraw::BeginFrame(World& /*world*/) { lines_.clear(); }

}  // namespace engine
