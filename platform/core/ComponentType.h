#pragma once
// What the engine knows of a component type: its name, which hooks it overrides (only those are
// ticked), how to copy it, and its named operations (by-name messages and content wiring).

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

    // Whether this exact type is, or derives from, each type looked up by GetComponent, by that
    // type's cast slot: 0 not known yet, 1 yes, 2 no. Learnt once per pair, on any thread.
    static constexpr std::size_t kCastSlots = 256;
    std::unique_ptr<std::atomic<std::int8_t>[]> castAnswers =
        std::make_unique<std::atomic<std::int8_t>[]>(kCastSlots);

    bool Has(Hook hook) const { return (hooks & static_cast<HookMask>(hook)) != 0; }
    const std::function<void(Component&)>* FindOperation(std::string_view operation) const;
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
