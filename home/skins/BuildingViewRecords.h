#pragma once
// The player's saved record of building skins, kept in the save's "_buildingsViewData" as
// {"_buildings": {building id: {"_purchasedSkins": [...], "_newSkins": [...], "SelectedSkin": "..."}}}.
// The save holds each building's record as its JSON; these types read and write it. A record that cannot
// be read is logged and counts as absent until a change writes a fresh one.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "storage/save/InsertionOrderedSet.h"

namespace wf::home {

// One building's skins: those the player owns, those granted and not yet selected (in the order of
// granting, an id standing as often as it was granted) and the selected one (empty: the default look).
class BuildingViewData {
public:
    bool IsSkinPurchased(const std::string& skinId) const { return _purchasedSkins.Contains(skinId); }
    bool IsSkinNew(const std::string& skinId) const {
        return std::find(_newSkins.begin(), _newSkins.end(), skinId) != _newSkins.end();
    }
    bool IsAnyNewSkin() const { return !_newSkins.empty(); }
    void AddPurchaseSkin(const std::string& skinId) { _purchasedSkins.Insert(skinId); }
    void AddNewSkin(const std::string& skinId) { _newSkins.push_back(skinId); }
    // Removes the first occurrence only.
    void RemoveNewSkin(const std::string& skinId) {
        auto it = std::find(_newSkins.begin(), _newSkins.end(), skinId);
        if (it != _newSkins.end()) _newSkins.erase(it);
    }
    const std::vector<std::string>& NewSkins() const { return _newSkins; }

    std::string SelectedSkin;

private:
    storage::InsertionOrderedSet<std::string> _purchasedSkins;
    std::vector<std::string> _newSkins;

public:
    WF_SERIALIZABLE(BuildingViewData, WF_FIELD(_purchasedSkins), WF_FIELD(_newSkins), WF_FIELD(SelectedSkin))
};

class BuildingsViewRecords {
public:
    explicit BuildingsViewRecords(std::map<std::string, ser::RawJson>& buildings) : _buildings(buildings) {}

    // The building's record; none without one (or with one that cannot be read).
    std::optional<BuildingViewData> GetBuildingData(const std::string& buildingId) const;
    // Changes the building's record, made empty when missing, and writes it back.
    void Update(const std::string& buildingId, const std::function<void(BuildingViewData&)>& change);
    bool IsAnyNewBuildingViewSkin() const;

private:
    std::map<std::string, ser::RawJson>& _buildings;
};

}  // namespace wf::home
