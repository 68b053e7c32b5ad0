#pragma once
// Ref<T>: a weak reference to a scene object or a component. It compares equal to none once its
// target is destroyed; dereferencing a dead reference throws DeadReference instead of touching
// freed memory. Copying a hierarchy remaps the references that point inside it.

#include "platform/core/Anchor.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class DeadReference : public std::logic_error {
  public:
    DeadReference() : std::logic_error("dereferenced a reference whose target is destroyed or none") {}
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: none converts implicitly, as it does for pointers
    Ref(T* target) : anchor_(target ? target->AnchorHandle() : nullptr) {}  // NOLINT
    Ref(T& target) : anchor_(target.AnchorHandle()) {}                      // NOLINT
    Ref(const Ref& other) : anchor_(detail::Remap(other.anchor_)) {}
    Ref(Ref&& other) noexcept = default;
    template <class U>
    requires(std::derived_from<U, T> && !std::same_as<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}  // NOLINT

    Ref& operator=(const Ref& other) {
        anchor_ = detail::Remap(other.anchor_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;
    Ref& operator=(std::nullptr_t) {
        anchor_.reset();
        return *this;
    }

    // The target, or nullptr when there is none.
    T* Get() const {
        if (!anchor_) {
            return nullptr;
        }
        if constexpr (std::is_same_v<std::remove_const_t<T>, Object>) {
            return anchor_->object;
        } else {
            return static_cast<T*>(anchor_->component);
        }
    }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) {
            throw DeadReference();
        }
        return *target;
    }

    std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine
