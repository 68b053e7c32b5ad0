#include "platform/media/MeshRenderer.h"

#include <utility>

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), sharedMaterial(other.sharedMaterial) {}

MaterialPtr MeshRenderer::GetMaterial() {
    if (sharedMaterial && sharedMaterial != owned_) {
        owned_ = std::make_shared<Material>(*sharedMaterial);
        owned_->name += " (Instance)";
        sharedMaterial = owned_;
    }
    return sharedMaterial;
}

void MeshRenderer::SetMaterial(MaterialPtr material) {
    // An assigned material counts as the renderer's own: GetMaterial does not copy it again.
    sharedMaterial = std::move(material);
    owned_ = sharedMaterial;
}

}  // namespace engine
