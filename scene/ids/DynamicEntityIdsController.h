#pragma once
// Hands out the indices of dynamic entity ids: under each key, the set of indices in use. A scene
// singleton placed in every level; nothing of it is saved, the indices are rebuilt from the ids that
// objects restore through DynamicEntityId::SetId.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/core/Singleton.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class EntityId;
class DynamicEntityId;

class DynamicEntityIdsController : public app::Singleton<DynamicEntityIdsController> {
public:
    static constexpr const char* DefaultDynamicIdPrefix = "GeneratedId";
    static constexpr char DefaultIdSeparator = '_';

    // "{key}_{i}" for the smallest i not in use under the entity's key (reserves nothing).
    std::string GenerateEntityId(const DynamicEntityId& entity) const;
    // The index of the entity's id: its second '_'-separated segment as an int. A text without such a
    // segment logs an error and gives -1.
    int GetEntityIdIndex(const EntityId& entity) const;
    // The index of an id text, or none when its second segment is missing or not an int.
    static std::optional<int> TryGetIndex(std::string_view id);
    // Marks the entity's Index as in use under its key.
    void AddDynamicEntityId(const DynamicEntityId& entity);
    // Frees the entity's Index under its key; the key goes when its last index does.
    void RemoveDynamicEntityId(const DynamicEntityId& entity);

    // The indices in use under each key.
    const std::map<std::string, std::set<int>, std::less<>>& DynamicEntityIds() const {
        return _dynamicEntityIds;
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::map<std::string, std::set<int>, std::less<>> _dynamicEntityIds;

public:
    WF_SERIALIZABLE(DynamicEntityIdsController)
};

}  // namespace wf::scene
