#include "settings/BuildingsViewSettings.h"

#include "engine/system/Log.h"

namespace wf::settings {

// A list replaced by a read (the designer data, the remote configuration) drops the indexes made over the
// old one: they are rebuilt when the storage or the ids differ from those they were made over.
void BuildingsViewSettings::EnsureFresh() const {
    const void* data = _buildingsSettings.empty() ? nullptr : _buildingsSettings.data();
    std::vector<std::string> ids;
    for (const BuildingViewSettings& building : _buildingsSettings) {
        ids.push_back(building._buildingId);
        for (const BuildingViewSkinSettings& skin : building._skinsSettings) ids.push_back(skin._skinId);
        ids.emplace_back();
    }
    if (data == _indexedData && ids == _indexedIds) return;
    _indexedData = data;
    _indexedIds = std::move(ids);
    _buildingsById.reset();
    _buildingIdBySkinId.reset();
}

const std::map<std::string, const BuildingViewSettings*>& BuildingsViewSettings::BuildingsById() const {
    EnsureFresh();
    if (!_buildingsById) {
        _buildingsById.emplace();
        for (const BuildingViewSettings& building : _buildingsSettings)
            if (!_buildingsById->emplace(building._buildingId, &building).second)
                Debug::LogError("BuildingsViewSettings: the building \"" + building._buildingId +
                                "\" is listed twice; its first entry is kept.");
    }
    return *_buildingsById;
}

const std::map<std::string, std::string>& BuildingsViewSettings::BuildingIdBySkinId() const {
    EnsureFresh();
    if (!_buildingIdBySkinId) {
        _buildingIdBySkinId.emplace();
        for (const BuildingViewSettings& building : _buildingsSettings)
            for (const BuildingViewSkinSettings& skin : building._skinsSettings)
                if (!_buildingIdBySkinId->emplace(skin._skinId, building._buildingId).second)
                    Debug::LogError("BuildingsViewSettings: the skin \"" + skin._skinId +
                                    "\" is listed twice; its first building is kept.");
    }
    return *_buildingIdBySkinId;
}

}  // namespace wf::settings
