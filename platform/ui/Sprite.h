#pragma once
// A picture shown by an image: the stand-in engine draws nothing, so a sprite is its asset name and
// its size in pixels. An empty name is no sprite.

#include "platform/math/Math.h"

#include <string>

namespace engine {

struct Sprite {
    std::string name;
    Vec2 size{0.0f};

    bool IsNone() const { return name.empty(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name && a.size == b.size; }
};

}  // namespace engine
