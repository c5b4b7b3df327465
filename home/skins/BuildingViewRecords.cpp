/*
 * Reads and rewrites single building records inside the map it was given by reference, parsing the
 * JSON anew at each call and caching nothing.
 */
#include "home/skins/BuildingViewRecords.h"

#include <exception>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::home {

std::optional<BuildingViewData> BuildingsViewRecords::GetBuildingData(const std::string& buildingId) const {
    auto it = _buildings.find(buildingId);
    if (it == _buildings.end()) return std::nullopt;
    // The caller gets a parsed copy; changing it does not touch the save, which only Update
    // writes.
    BuildingViewData record;
    try {
        ser::FromJson(it->second.Value, record);
    } catch (const std::exception& error) {
        Debug::LogError("The saved skins of the building \"" + buildingId +
                        "\" cannot be read: " + error.what());
        return std::nullopt;
    }
    return record;
}

void BuildingsViewRecords::Update(const std::string& buildingId,
                                  const std::function<void(BuildingViewData&)>& change) {
    // The change works on a copy, so if it throws, the stored JSON stays as it was.
    BuildingViewData record = GetBuildingData(buildingId).value_or(BuildingViewData());
    change(record);
    _buildings[buildingId] = ser::RawJson{ser::ToJson(record)};
}

bool BuildingsViewRecords::IsAnyNewBuildingViewSkin() const {
    // Stops at the first hit; unreadable records count as having nothing new.
    for (const auto& [id, raw] : _buildings)
        if (std::optional<BuildingViewData> record = GetBuildingData(id); record && record->IsAnyNewSkin())
            return true;
    return false;
}

}  // namespace wf::home
