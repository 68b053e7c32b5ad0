#pragma once
// A scene object: name, tag, layer, active flag, transform, components and ordered children.
// Objects are made and destroyed through their World; templates are objects kept outside every
// scene as models for copies.

#include "platform/core/Anchor.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class World;

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    World& GetWorld() const { return *world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // The object and all its parents active (and not a template).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool IsTemplate() const { return isTemplate_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool IsDestroyed() const { return destroyed_; }
    // Marks the object (and so everything under it) to survive scene loads.
    void SetPersistent(bool persistent) { persistent_ = persistent; }
    bool IsPersistent() const;

    // Transform. World values are derived from the parent chain on each query.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    Vec3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    Vec3 LossyScale() const;
    Vec3 Forward() const { return Rotate(Rotation(), Vectors::forward); }
    Vec3 Right() const { return Rotate(Rotation(), Vectors::right); }
    Vec3 Up() const { return Rotate(Rotation(), Vectors::up); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotate(Rotation(), local); }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotate(Inverse(Rotation()), world); }
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void LookAt(Vec3 worldPoint, Vec3 up = Vectors::up);

    // Hierarchy.
    Object* Parent() const { return parent_; }
    Object& Root();
    // `keepWorldPlacement` keeps world position, rotation and scale; otherwise local values stay.
    void SetParent(Object* parent, bool keepWorldPlacement = true);
    const std::vector<Object*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Object* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    Object* FindChild(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Object& ancestor) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), TypeOf<T>());
        return raw;
    }
    // The component as a T (a component type or an interface it implements), or none. A
    // component type's answer is learnt once, with the offset to that part of it, so lookups by
    // type cast nothing at run time after the first.
    template <class T>
    static T* As(Component& c) {
        static_assert(std::is_polymorphic_v<T>, "components are looked up as polymorphic types");
        const std::size_t slot = detail::CastSlot<T>();
        if (slot >= ComponentType::kCastSlots) {
            return dynamic_cast<T*>(&c);
        }
        std::atomic<std::int32_t>& answer = c.Type().castAnswers[slot];
        std::int32_t offset = answer.load(std::memory_order_relaxed);
        if (offset == ComponentType::kCastUnknown) {
            T* cast = dynamic_cast<T*>(&c);
            offset =
                cast == nullptr
                    ? ComponentType::kCastNone
                    : static_cast<std::int32_t>(reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(&c));
            answer.store(offset, std::memory_order_relaxed);
        }
        if (offset == ComponentType::kCastNone) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(&c);
        } else {
            // An interface beside Component: the same exact type always keeps it at the same place.
            return reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + offset);
        }
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* match = As<T>(*c); match != nullptr && !c->pendingDestroy_) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* match = As<T>(*c); match != nullptr && !c->pendingDestroy_) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_ || isTemplate_) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (const Object* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named operation on every component of this object that has one, if the object
    // is active. Returns whether any component took it.
    bool SendMessage(std::string_view operation);

    const std::shared_ptr<Anchor>& AnchorHandle() const { return anchor_; }
    std::uint64_t CreationId() const { return creationId_; }

    // Layout watch. A cache built from UI layout marks the objects it read, so that changing one
    // of them counts as a layout change (see LayoutVersion): its parent, sibling order or active
    // flag, its destruction, and, when marked with `transform`, its position, rotation or scale.
    // Marks hold until the world renews the watch (World::RenewLayoutWatch).
    void WatchLayout(bool transform);
    bool WatchesLayout() const;
    bool WatchesLayoutTransform() const;

  private:
    friend class World;
    Object(World& world, std::string name, bool isTemplate);

    void Attach(std::unique_ptr<Component> component, const ComponentType& type);
    // Before any change to the local or world transform.
    void TransformChanged();
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_ || isTemplate_) {
            for (T* c : GetComponents<T>()) {
                found.push_back(c);
            }
        }
        for (const Object* child : children_) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool persistent_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    // On the world's placement change list and not yet taken.
    bool placementQueued_ = false;
    // The world's layout watch round this object was last marked in, shifted left once, with the
    // transform mark in the low bit (see WatchLayout).
    std::uint32_t layoutWatch_ = 0;
    std::uint64_t creationId_ = 0;
    std::shared_ptr<Anchor> anchor_;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
