/*
 * Keeps one process-wide table of layer names, built on first use, which the lookups scan or index
 * and SetLayerName overwrites in place, so a rename shows in the very next lookup or mask.
 */
#include "platform/physics/Layers.h"

#include "platform/core/Log.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        // Soldiers move their own object here when they die, so perception can skip them.
        n[kDead] = "Dead";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match slot 3 in
    // the starting table.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // If two slots share a name, the lower index wins.
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) {
        return {};
    }
    return Names()[layer];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        // An unknown name arrives as -1, which MaskOf turns into 0; with the starting names,
        // "Water" and "UI" give 16 | 32 = 48.
        mask |= MaskOf(NameToLayer(name));
    }
    return mask;
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Write("Layer index out of range: " + std::to_string(layer));
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

}  // namespace engine
