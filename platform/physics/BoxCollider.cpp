/*
 * Describes an unscaled box; the shape's radius, height and direction keep their defaults.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = size;
    return shape;
}

}  // namespace engine
