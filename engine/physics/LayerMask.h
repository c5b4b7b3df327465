#pragma once
// Physics layers by name and masks of layers (bit n for layer n), from the project's layer names
// (TagManager).

#include <initializer_list>
#include <string>
#include <string_view>

namespace wf {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The layer index of a name, or -1 when the project names no such layer.
    static int NameToLayer(std::string_view layerName);
    // The name of a layer, empty for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; names the project does not define add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    template <class... Names>
    static int GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }
};

}  // namespace wf
