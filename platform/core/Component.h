#pragma once
// The base of every component. A component lives on one scene object and overrides only the hooks
// it needs; the engine ticks only the components whose type overrides a tick hook.
// Hook order: OnCreate when created, OnEnable when enabled, OnStart before the first frame tick,
// OnPhysicsTick per fixed step, OnTick per frame, OnLateTick after the frame's sequences,
// OnDisable on deactivation and before destruction, OnDestroy last. Override hooks as public.
// Fields are designer settings; a component is copied with its copy constructor, so fields that
// are Refs into the copied hierarchy follow the copy.

#include "platform/core/Anchor.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class World;
class Collider;
struct Collision;

class Component {
  public:
    Component() = default;
    // A copy takes the designer settings only, never the engine's bookkeeping.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsTick() {}
    virtual void OnTick() {}
    virtual void OnLateTick() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollision(Collision& /*collision*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;
    const ComponentType& Type() const { return *type_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created: its hooks are live.
    bool IsActiveAndEnabled() const { return running_; }
    bool IsStarted() const { return state_ == State::Started; }

    template <class T>
    T* GetComponent() const;

    // Timed sequences (see Sequence.h).
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Delayed calls: run the named operation once after `delay` seconds of game time. They go on
    // while the object is inactive and end only with the component.
    void Invoke(std::string_view operation, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Runs the operation registered for this type under that name; false when there is none.
    bool CallOperation(std::string_view operation);

    const std::shared_ptr<Anchor>& AnchorHandle() const { return anchor_; }
    // Order of attachment to a live object, across the world; with the object's creation order,
    // the order searches report.
    std::uint64_t AttachOrder() const { return attachOrder_; }
    bool IsDestroyed() const { return state_ == State::Destroyed; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

  private:
    friend class Object;
    friend class World;

    enum class State : std::uint8_t { Waiting, Created, Started, Destroyed };

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::shared_ptr<Anchor> anchor_;
    State state_ = State::Waiting;
    bool enabled_ = true;
    // OnEnable delivered and no OnDisable since; the component sits in its tick lists meanwhile.
    bool running_ = false;
    bool pendingDestroy_ = false;
    // Where this component sits in each of the world's tick lists (-1 when absent).
    int tickSlot_[3] = {-1, -1, -1};
    std::uint64_t attachOrder_ = 0;
};

namespace detail {
template <class T>
constexpr HookMask HooksOf() {
    HookMask mask = 0;
    // An inherited hook has the base's member-pointer type; an override has the derived one.
    if constexpr (!std::is_same_v<decltype(&T::OnTick), decltype(&Component::OnTick)>) {
        mask |= static_cast<HookMask>(Hook::Tick);
    }
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsTick), decltype(&Component::OnPhysicsTick)>) {
        mask |= static_cast<HookMask>(Hook::PhysicsTick);
    }
    if constexpr (!std::is_same_v<decltype(&T::OnLateTick), decltype(&Component::OnLateTick)>) {
        mask |= static_cast<HookMask>(Hook::LateTick);
    }
    return mask;
}

template <class T>
std::string TypeNameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return std::string(T::kTypeName);
    } else {
        return DemangledName(typeid(T));
    }
}
}  // namespace detail

template <class T>
const ComponentType& TypeOf() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static const ComponentType type = [] {
        ComponentType t;
        t.name = detail::TypeNameOf<T>();
        t.hooks = detail::HooksOf<T>();
        if constexpr (requires { T::kAffectsLayout; }) {
            t.affectsLayout = T::kAffectsLayout;
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        if constexpr (requires(Operations<T> & ops) { T::RegisterOperations(ops); }) {
            Operations<T> ops(t);
            T::RegisterOperations(ops);
        }
        return t;
    }();
    return type;
}

}  // namespace engine
