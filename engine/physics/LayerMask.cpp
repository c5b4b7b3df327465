/*
 * Translates between layer names and indices through TagManager's table and combines named layers
 * into a bit mask.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/TagManager.h"

namespace wf {

int LayerMask::NameToLayer(std::string_view layerName) {
    return TagManager::IndexOf(TagManager::Get().layers, layerName);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= TagManager::kLayerCount) return {};
    return TagManager::Get().layers[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    // Unsigned, so that layer 31 can take the top bit. Layers 1 and 3 give 2 | 8 = 10.
    unsigned mask = 0;
    for (auto name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace wf
