/*
 * Builds the table of layer names, navigation-area names and area costs from the engine's fixed
 * entries and the project's JSON resource. Get caches one table per resources folder; on a change
 * of folder it loads the document and hands it to Parse, which starts from BuiltIn and lays each
 * list over it. A bad list or entry is logged and leaves the value beneath it in place, so a full
 * table always comes out.
 */
#include "engine/physics/TagManager.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf {
namespace {

constexpr const char* kResourceName = "TagManager";

// Lays a list over the names by index. A null entry keeps the name there, so a document can reach
// a later index without touching earlier ones. Where fixed is true the name stays, and a warning
// is given only if the entry holds a different, non-empty one.
void LayOver(std::array<std::string, TagManager::kLayerCount>& names, const std::array<bool, 32>& fixed,
             const nlohmann::json& list, std::string_view key, std::string_view source) {
    if (!list.is_array()) {
        Debug::LogError(std::string(source) + ": \"" + std::string(key) + "\" is not a list of names.");
        return;
    }
    if (list.size() > names.size())
        Debug::LogError(std::string(source) + ": \"" + std::string(key) + "\" has " +
                        std::to_string(list.size()) + " entries; only the first " +
                        std::to_string(names.size()) + " are used.");
    for (std::size_t i = 0; i < list.size() && i < names.size(); ++i) {
        const auto& entry = list[i];
        if (entry.is_null()) continue;
        if (!entry.is_string()) {
            Debug::LogError(std::string(source) + ": \"" + std::string(key) + "\"[" + std::to_string(i) +
                            "] is not a name; skipped.");
            continue;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        if (fixed[i]) {
            if (!name.empty() && name != names[i])
                Debug::LogWarning(std::string(source) + ": \"" + std::string(key) + "\"[" +
                                  std::to_string(i) + "] is the engine's \"" + names[i] +
                                  "\" and keeps that name, not \"" + name + "\".");
            continue;
        }
        names[i] = name;
    }
}

// Path costs are at least 1 and finite as floats (the path search needs it); null entries keep the
// default.
void ReadCosts(std::array<float, TagManager::kAreaCount>& costs, const nlohmann::json& list,
               std::string_view source) {
    if (!list.is_array()) {
        Debug::LogError(std::string(source) + ": \"navMeshAreaCosts\" is not a list of numbers.");
        return;
    }
    for (std::size_t i = 0; i < list.size() && i < costs.size(); ++i) {
        const auto& entry = list[i];
        if (entry.is_null()) continue;
        // Written as negated comparisons so that a NaN, which fails both, is rejected too. The
        // upper bound keeps a large double from leaving the range of float in the conversion
        // below.
        if (!entry.is_number() || !(entry.get<double>() >= 1.0) ||
            !(entry.get<double>() <= std::numeric_limits<float>::max())) {
            Debug::LogError(std::string(source) + ": \"navMeshAreaCosts\"[" + std::to_string(i) +
                            "] is not a cost of at least 1; skipped.");
            continue;
        }
        // No fixed table applies to costs: the document may change those of the engine's own
        // areas, such as the 2 for "Jump".
        costs[i] = entry.get<float>();
    }
}

}  // namespace

TagManager::Names TagManager::BuiltIn() {
    Names names;
    names.layers[0] = "Default";
    names.layers[1] = "TransparentFX";
    names.layers[2] = "Ignore Raycast";
    names.layers[4] = "Water";
    names.layers[5] = "UI";
    names.areas[0] = "Walkable";
    names.areas[1] = "Not Walkable";
    names.areas[2] = "Jump";
    // A default-initialized Names leaves its float array without values, so the fill has to come
    // before single costs are set.
    names.areaCosts.fill(1.0f);
    names.areaCosts[2] = 2.0f;
    return names;
}

TagManager::Names TagManager::Parse(const nlohmann::json& document, std::string_view sourceName) {
    Names names = BuiltIn();
    if (!document.is_object()) {
        Debug::LogError(std::string(sourceName) +
                        ": not an object; only the engine's layer and area names apply.");
        return names;
    }
    std::array<bool, 32> fixedLayers{};
    // These indices must match the ones BuiltIn names; an engine name whose index is not listed
    // here could be replaced by the document.
    for (int i : {0, 1, 2, 4, 5}) fixedLayers[i] = true;
    std::array<bool, 32> fixedAreas{};
    for (int i : {0, 1, 2}) fixedAreas[i] = true;
    if (auto it = document.find("layers"); it != document.end())
        LayOver(names.layers, fixedLayers, *it, "layers", sourceName);
    if (auto it = document.find("navMeshAreas"); it != document.end())
        LayOver(names.areas, fixedAreas, *it, "navMeshAreas", sourceName);
    if (auto it = document.find("navMeshAreaCosts"); it != document.end())
        ReadCosts(names.areaCosts, *it, sourceName);
    return names;
}

const TagManager::Names& TagManager::Get() {
    // Read again only when the resources folder changes (tests point it elsewhere).
    static std::mutex mutex;
    static std::optional<std::filesystem::path> loadedFrom;
    static Names names;
    // Guards the check and the load together, so that threads arriving at once do not both fill
    // the table.
    std::lock_guard lock(mutex);
    auto root = Resources::Root();
    // An empty optional equals no path, so the first call always loads.
    if (loadedFrom != root) {
        // Recorded before the load: a missing resource is logged once for a folder, not at every
        // call.
        loadedFrom = root;
        auto document = Resources::LoadJson(kResourceName);
        if (document) {
            names = Parse(*document, kResourceName);
        } else {
            Debug::LogError(std::string("Built-in resource \"") + kResourceName +
                            "\" is missing or unreadable; only the engine's layer and area names apply.");
            names = BuiltIn();
        }
    }
    return names;
}

int TagManager::IndexOf(const std::array<std::string, kLayerCount>& names, std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // such as layer 3 of the built-in table.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

}  // namespace wf
