#include "platform/physics/Collider.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
std::uint64_t NextOrder() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Collider::Collider() : order_(NextOrder()) {}

Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), order_(NextOrder()) {}

Collider::~Collider() = default;

void Collider::OnEnable() { GetWorld().Service<Physics>().Register(*this); }

void Collider::OnDisable() {
    if (Physics* physics = GetWorld().FindService<Physics>()) {
        physics->Unregister(*this);
    }
}

void Collider::ApplySettings() {
    if (Physics* physics = GetWorld().FindService<Physics>()) {
        physics->SettingsChanged(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const { return GetObject().GetComponent<Rigidbody>(); }

}  // namespace engine
