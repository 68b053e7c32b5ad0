#pragma once
// What the engine knows of a component type: its name, which hooks it overrides (only those are
// ticked), how to copy it, and its named operations (by-name messages and content wiring).

#include <climits>

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;

enum class Hook : std::uint32_t {
    Tick = 1u << 0,
    PhysicsTick = 1u << 1,
    LateTick = 1u << 2,
};

using HookMask = std::uint32_t;

struct ComponentType {
    std::string name;
    HookMask hooks = 0;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    std::unordered_map<std::string, std::function<void(Component&)>, std::hash<std::string>> operations;
    // Whether UI layout and pointer hits read this type (a type says so with a static
    // `kAffectsLayout`): adding, removing, enabling or disabling one counts as a layout change.
    bool affectsLayout = false;

    // How to reach, from a component of this exact type, each type looked up by type (a
    // component type or an interface such as an event handler), by that type's cast slot: the
    // byte offset from the component to that part of it, or kCastUnknown (not learnt yet) or
    // kCastNone (not one). Learnt once per pair, on any thread.
    static constexpr std::size_t kCastSlots = 256;
    static constexpr std::int32_t kCastUnknown = INT32_MIN;
    static constexpr std::int32_t kCastNone = INT32_MIN + 1;
    std::unique_ptr<std::atomic<std::int32_t>[]> castAnswers = NewCastAnswers();

    bool Has(Hook hook) const { return (hooks & static_cast<HookMask>(hook)) != 0; }
    const std::function<void(Component&)>* FindOperation(std::string_view operation) const;

  private:
    static std::unique_ptr<std::atomic<std::int32_t>[]> NewCastAnswers();
};

// Registration of a type's named operations. A component type offers them through
//   static void RegisterOperations(engine::Operations<MyType>& ops) { ops.Add("Open", &MyType::Open); }
template <class T>
class Operations {
  public:
    explicit Operations(ComponentType& type) : type_(type) {}
    void Add(std::string name, void (T::*method)()) {
        type_.operations[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
    }

  private:
    ComponentType& type_;
};

std::string DemangledName(const std::type_info& info);

namespace detail {
std::size_t NewCastSlot();
// A small number for each component type looked up by type, the same in every world.
template <class T>
std::size_t CastSlot() {
    static const std::size_t slot = NewCastSlot();
    return slot;
}
}  // namespace detail

template <class T>
const ComponentType& TypeOf();

}  // namespace engine
