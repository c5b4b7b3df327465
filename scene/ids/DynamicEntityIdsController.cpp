/*
 * Tracks the indices in use under each key and builds id texts from the gaps. Generating reads the
 * sets without changing them: DynamicEntityId::SetId stores the text, parses its index with
 * TryGetIndex and then registers it through AddDynamicEntityId, so two texts generated under one
 * key with no registration between them would be equal.
 */
#include "scene/ids/DynamicEntityIdsController.h"

#include <cstdint>
#include <limits>

#include "engine/core/NumberFormat.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/ids/DynamicEntityId.h"

namespace wf::scene {

std::string DynamicEntityIdsController::GenerateEntityId(const DynamicEntityId& entity) const {
    const std::string key = entity.Key();
    auto found = _dynamicEntityIds.find(key);
    int index = 0;
    if (found != _dynamicEntityIds.end()) {
        // One of the first n + 1 candidates is always free; the smallest free one is taken.
        const std::set<int>& used = found->second;
        // With {0, 1, 3} in use the size is 3, so 0 to 3 are tried and 2 is taken. Negative
        // restored indices only lengthen the search.
        const int candidates = static_cast<int>(used.size());
        for (int i = 0; i <= candidates; ++i) {
            if (!used.contains(i)) {
                index = i;
                break;
            }
        }
    }
    return key + DefaultIdSeparator + ToString(index);
}

std::optional<int> DynamicEntityIdsController::TryGetIndex(std::string_view id) {
    const std::size_t first = id.find(DefaultIdSeparator);
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view segment = id.substr(first + 1);
    const std::size_t second = segment.find(DefaultIdSeparator);
    if (second != std::string_view::npos) segment = segment.substr(0, second);
    std::optional<std::int64_t> value = ParseInt(segment);
    // Parsed as 64 bits and range-checked before narrowing, so 99999999999 gives none instead of a
    // wrapped index.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

int DynamicEntityIdsController::GetEntityIdIndex(const EntityId& entity) const {
    std::optional<int> index = TryGetIndex(entity.Id());
    if (index) return *index;
    Debug::LogError("Entity id '" + entity.Id() + "' has no index after its first '_'.");
    return -1;
}

void DynamicEntityIdsController::AddDynamicEntityId(const DynamicEntityId& entity) {
    // Creates the key's set on first use; inserting an index that is already there changes
    // nothing.
    _dynamicEntityIds[entity.Key()].insert(entity.Index());
}

void DynamicEntityIdsController::RemoveDynamicEntityId(const DynamicEntityId& entity) {
    auto found = _dynamicEntityIds.find(entity.Key());
    if (found == _dynamicEntityIds.end()) return;
    found->second.erase(entity.Index());
    if (found->second.empty()) _dynamicEntityIds.erase(found);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::DynamicEntityIdsController, "DynamicEntityIdsController");
