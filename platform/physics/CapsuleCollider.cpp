/*
 * Describes an unscaled capsule; a height below twice the radius is passed on unchanged.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}

}  // namespace engine
