#include "platform/physics/Collider.h"

#include "platform/core/ClassWideState.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
// The physics folder's class-wide state: colliders count from 1 again with every run, so that
// queries list colliders and contacts are reported in the same order run after run.
std::uint64_t lastOrder = 0;
std::uint64_t NextOrder() { return ++lastOrder; }
const bool orderResets = ClassWideState::Register([] { lastOrder = 0; });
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
