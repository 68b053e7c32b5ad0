#pragma once
// Draws its object's mesh with a material. `sharedMaterial` is the asset the scene assigned;
// GetMaterial() gives this renderer its own instance on first use, as tinting code expects, while
// SetMaterial() assigns a material (shared or not) outright. Disabling the component hides the mesh.

#include "platform/core/Component.h"
#include "platform/media/Material.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    // A copy draws with the same material as the original, instanced or not; it makes its own
    // instance again when asked.
    MeshRenderer(const MeshRenderer& other);

    MaterialPtr sharedMaterial;

    // The renderer's own material: a private copy of the shared one, made once; none without one.
    MaterialPtr GetMaterial();
    void SetMaterial(MaterialPtr material);
    // The material it draws with now.
    const MaterialPtr& CurrentMaterial() const { return sharedMaterial; }
    // Whether the material drawn now is this renderer's own (an instance or one assigned to it).
    bool HasInstance() const { return sharedMaterial != nullptr && sharedMaterial == owned_; }
    // Drawn this frame: enabled on an active object, with a material.
    bool IsVisible() const { return IsActiveAndEnabled() && sharedMaterial != nullptr; }

  private:
    // The material this renderer owns; when the shared field points elsewhere (set by the scene or
    // copied from another object) the next GetMaterial makes a fresh instance.
    MaterialPtr owned_;
};

}  // namespace engine
