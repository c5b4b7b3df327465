#include "missions/IslandMissionsSet.h"

#include "engine/scene/Scene.h"
#include "engine/system/Log.h"

namespace wf::missions {

std::string IslandMissionsSet::LevelName() const {
    if (!_missionLevelOverride.empty()) return _missionLevelOverride;
    const Scene* scene = GetGameObject().GetScene();
    return scene ? scene->Name() : std::string();
}

IslandMissionLink* IslandMissionsSet::GetLink(std::string_view id) {
    if (id.empty()) return nullptr;
    if (!_missionLinksCache) {
        _missionLinksCache.emplace();
        for (const Ref<IslandMissionLink>& link : _missionLinks) {
            if (!link) continue;
            if (!_missionLinksCache->emplace(link->Id(), link).second)
                Debug::LogError("IslandMissionsSet: a second mission link named '" + link->Id() +
                                "' is left out; link names must be unique.");
        }
    }
    auto found = _missionLinksCache->find(std::string(id));
    return found == _missionLinksCache->end() ? nullptr : found->second.Get();
}

}  // namespace wf::missions
