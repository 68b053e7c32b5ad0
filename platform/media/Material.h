#pragma once
// A surface look: a name and a main colour. Renderers share materials; asking a renderer for its
// own material gives it a private instance so that tinting one object leaves the others alone.

#include "platform/math/Math.h"

#include <memory>
#include <string>

namespace engine {

class Material {
  public:
    explicit Material(std::string name, Rgba color = Rgba(1.0f));

    static std::shared_ptr<Material> Make(std::string name, Rgba color = Rgba(1.0f));

    std::string name;
    Rgba color;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
