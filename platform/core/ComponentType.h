#pragma once
// What the engine knows of a component type: its name, which hooks it overrides (only those are
// ticked), how to copy it, and its named operations (by-name messages and content wiring).

#include <concepts>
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

template <class T>
const ComponentType& TypeOf();

}  // namespace engine
