/*
 * Describes the sphere by its radius as set, with no scale applied here.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius;
    return shape;
}

}  // namespace engine
