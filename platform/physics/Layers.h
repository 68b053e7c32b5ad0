#pragma once
// The 32 named layers of the project and the masks built from them. Layer names are project
// settings, shared by every world; content may name the unnamed slots at start-up.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kDead = 8;
    static constexpr int kAllLayers = -1;
    // What a ray sees unless told otherwise: every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    // The layer's index, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed slot or an index out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    static constexpr int MaskOf(int layer) {
        return layer >= 0 && layer < kCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    // Names a slot; false (and a log line) for an index out of range.
    static bool SetLayerName(int layer, std::string name);

  private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
