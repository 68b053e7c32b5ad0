#pragma once
// The shared control block behind every weak reference: it points at its object or component
// while that lives and at nothing once it has been destroyed.

#include <memory>
#include <unordered_map>

namespace engine {

class Object;
class Component;

struct Anchor {
    Object* object = nullptr;
    Component* component = nullptr;
};

namespace detail {

// While a hierarchy is being copied, references that point into the original are redirected to
// the copy's counterparts. The table lives only for the duration of one copy.
using RemapTable = std::unordered_map<const Anchor*, std::shared_ptr<Anchor>>;

class RemapScope {
  public:
    explicit RemapScope(const RemapTable& table);
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

  private:
    const RemapTable* previous_;
};

std::shared_ptr<Anchor> Remap(const std::shared_ptr<Anchor>& anchor);

}  // namespace detail
}  // namespace engine
