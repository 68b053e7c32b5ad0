#pragma once
// Designer fields that UI layout and pointer hits are worked out from. They read like the plain
// values they hold, and every write that changes one counts as a layout change (LayoutVersion), so
// that the event system's hit grid knows to rebuild. A LayoutVec2 is a Vec2 to every reader; its
// components are read-only on their own (`pivot.x` reads, `pivot.x = 1` does not compile): write
// the whole value, or through its compound operators.

#include "platform/core/LayoutVersion.h"
#include "platform/math/Math.h"

#include <cstring>

namespace engine {

class LayoutVec2 : public Vec2 {
  public:
    // Read-only views of the two components; they hide the writable ones of Vec2.
    const float& x = Vec2::x;
    const float& y = Vec2::y;

    // Only from a whole Vec2, so that `field = {x, y}` has one meaning: a Vec2 assigned.
    explicit LayoutVec2(Vec2 value) : Vec2(value) {}
    // The views always look at this value, never at the one copied from.
    LayoutVec2(const LayoutVec2& other) : Vec2(other) {}

    LayoutVec2& operator=(Vec2 value) {
        // Compared bit for bit: the same value written again (every frame, say) changes nothing.
        if (std::memcmp(static_cast<Vec2*>(this), &value, sizeof(Vec2)) != 0) {
            Vec2::operator=(value);
            LayoutVersion::Bump();
        }
        return *this;
    }
    LayoutVec2& operator=(const LayoutVec2& other) { return *this = static_cast<Vec2>(other); }
    LayoutVec2& operator+=(Vec2 value) { return *this = Value() + value; }
    LayoutVec2& operator-=(Vec2 value) { return *this = Value() - value; }
    LayoutVec2& operator*=(Vec2 value) { return *this = Value() * value; }
    LayoutVec2& operator*=(float value) { return *this = Value() * value; }
    LayoutVec2& operator/=(float value) { return *this = Value() / value; }

    float operator[](glm::length_t i) const { return Vec2::operator[](i); }
    Vec2 Value() const { return *this; }
};

class LayoutFlag {
  public:
    LayoutFlag(bool value) : value_(value) {}
    LayoutFlag(const LayoutFlag& other) = default;

    LayoutFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            LayoutVersion::Bump();
        }
        return *this;
    }
    LayoutFlag& operator=(const LayoutFlag& other) { return *this = other.value_; }
    operator bool() const { return value_; }

  private:
    bool value_;
};

}  // namespace engine
