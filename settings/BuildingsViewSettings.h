#pragma once
// The buildings that can wear skins: the feature switch, the buildings in carousel order with their default
// look and their skins, and the indexes by building id and by skin id built on first use. Building ids are
// unique and skin ids unique across all buildings; a repeated id keeps its first entry (logged).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"

namespace wf::settings {

struct BuildingViewSkinSettings {
    std::string _skinId;

    const std::string& SkinId() const { return _skinId; }

    WF_SERIALIZABLE(BuildingViewSkinSettings, WF_FIELD(_skinId))
};

struct BuildingViewSettings {
    std::string _buildingId;
    std::string _buildingNameKey;
    std::string _defaultSkinId;
    std::vector<BuildingViewSkinSettings> _skinsSettings;

    const std::string& BuildingId() const { return _buildingId; }
    const std::string& BuildingNameKey() const { return _buildingNameKey; }
    const std::string& DefaultSkinId() const { return _defaultSkinId; }
    const std::vector<BuildingViewSkinSettings>& SkinsSettings() const { return _skinsSettings; }

    WF_SERIALIZABLE(BuildingViewSettings, WF_FIELD(_buildingId), WF_FIELD(_buildingNameKey),
                    WF_FIELD(_defaultSkinId), WF_FIELD(_skinsSettings))
};

struct BuildingsViewSettings {
public:
    // The content key of the downloadable skins' templates and icons.
    static constexpr const char* kDownloadableContent = "BuildingsViewContent";

    bool IsEnabled() const { return _isEnabled; }
    const std::vector<BuildingViewSettings>& BuildingsSettings() const { return _buildingsSettings; }
    const std::map<std::string, const BuildingViewSettings*>& BuildingsById() const;
    const std::map<std::string, std::string>& BuildingIdBySkinId() const;
    const std::string& DownloadableContent() const { return _downloadableContent; }

    // Designer data for settings built in code.
    void SetEnabled(bool enabled) { _isEnabled = enabled; }
    void SetBuildings(std::vector<BuildingViewSettings> buildings) {
        _buildingsSettings = std::move(buildings);
        _buildingsById.reset();
        _buildingIdBySkinId.reset();
    }

    BuildingsViewSettings() = default;
    BuildingsViewSettings(const BuildingsViewSettings& other)
        : _isEnabled(other._isEnabled), _buildingsSettings(other._buildingsSettings) {}
    BuildingsViewSettings& operator=(const BuildingsViewSettings& other) {
        _isEnabled = other._isEnabled;
        SetBuildings(other._buildingsSettings);
        return *this;
    }

private:
    bool _isEnabled = false;
    std::vector<BuildingViewSettings> _buildingsSettings;
    std::string _downloadableContent = kDownloadableContent;
    // Built on first use, and again once the list was replaced.
    mutable std::optional<std::map<std::string, const BuildingViewSettings*>> _buildingsById;
    mutable std::optional<std::map<std::string, std::string>> _buildingIdBySkinId;
    mutable const void* _indexedData = nullptr;
    mutable std::vector<std::string> _indexedIds;

    void EnsureFresh() const;

public:
    WF_SERIALIZABLE(BuildingsViewSettings, WF_FIELD(_isEnabled), WF_FIELD(_buildingsSettings))
};

}  // namespace wf::settings
