/*
 * Builds a material from a name and colour; Make puts the same construction under shared
 * ownership.
 */
#include "platform/media/Material.h"

#include <utility>

namespace engine {

Material::Material(std::string name, Rgba color) : name(std::move(name)), color(color) {}

std::shared_ptr<Material> Material::Make(std::string name, Rgba color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace engine
