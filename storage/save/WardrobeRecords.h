#pragma once
// Two records that other subsystems own but that live in the save: the wardrobe of the player's outfits
// and how buildings are shown. Until those subsystems exist, the save keeps what their records hold exactly
// as it was read (each outfit per character, each building's view) and writes it back unchanged.

#include <map>
#include <string>

#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "settings/ShopTypes.h"

namespace wf::storage {

class WardrobeData {
public:
    // Keyed by the character type's name ("Hero", "Princess").
    std::map<settings::WardrobeCharacterType, ser::RawJson>& CharactersOutfitData() {
        return _charactersOutfitData;
    }
    int PurchaseScreenOpeningNumber = 0;
    bool IsShowBuildingTutorialEnabled = true;
    bool IsOpenBuildingTutorialEnabled = true;
    bool IsOpenScreenTutorialEnabled = true;

    bool operator==(const WardrobeData&) const = default;

private:
    std::map<settings::WardrobeCharacterType, ser::RawJson> _charactersOutfitData;

    WF_SERIALIZABLE(WardrobeData, WF_FIELD(_charactersOutfitData, ::wf::ser::EnumAsName()),
                    WF_FIELD(PurchaseScreenOpeningNumber), WF_FIELD(IsShowBuildingTutorialEnabled),
                    WF_FIELD(IsOpenBuildingTutorialEnabled), WF_FIELD(IsOpenScreenTutorialEnabled))
};

class BuildingsViewData {
public:
    // Building id to its view record.
    std::map<std::string, ser::RawJson>& Buildings() { return _buildings; }

    bool operator==(const BuildingsViewData&) const = default;

private:
    std::map<std::string, ser::RawJson> _buildings;

    WF_SERIALIZABLE(BuildingsViewData, WF_FIELD(_buildings))
};

}  // namespace wf::storage
