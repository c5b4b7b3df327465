#pragma once
// The project's physics layer and navigation-area names: the built-in resource "TagManager" laid over the
// engine's fixed names (layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// areas 0 "Walkable", 1 "Not Walkable", 2 "Jump"). Read once, on first use.

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wf {

class TagManager {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAreaCount = 32;

    struct Names {
        std::array<std::string, kLayerCount> layers;
        std::array<std::string, kAreaCount> areas;
        // The cost of crossing a unit of each area ("navMeshAreaCosts"; 1 where none is given, 2 for
        // "Jump").
        std::array<float, kAreaCount> areaCosts;
    };

    // The names in force: the resource as it was when first asked for with the current resources folder.
    static const Names& Get();
    // The fixed names with a document's names laid over them. A malformed document or entry is logged
    // (naming the source) and skipped; a fixed name the document contradicts stays.
    static Names Parse(const nlohmann::json& document, std::string_view sourceName);
    static Names BuiltIn();

    // First index with the name, or -1.
    static int IndexOf(const std::array<std::string, kLayerCount>& names, std::string_view name);
};

}  // namespace wf
