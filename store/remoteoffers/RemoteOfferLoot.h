#pragma once
// The loot of a remote offer, as the publisher's offers back end sends it, and the resolution of its
// equipment into the items the player receives. The back end's text is outside input: keys match member
// names without regard to case, enumerations are read by number or name, and a value the game does not
// know (a resource type or rarity number outside the game's, a negative amount, an equipment id the
// designer settings do not know) is dropped with a logged error, so it never reaches the save.

#include <string>
#include <string_view>
#include <vector>

#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf {
class Rng;
}
namespace wf::settings {
class GameSettings;
}
namespace wf::storage {
class GameSaveData;
}

namespace wf::store {

struct OfferResourceReward {
    OfferResourceReward() = default;
    OfferResourceReward(settings::ResourceType resourceType, int amount)
        : ResourceType(resourceType), Amount(amount) {}
    settings::ResourceType ResourceType = settings::ResourceType::None;
    int Amount = 0;
};

struct OfferEquipmentReward {
    OfferEquipmentReward() = default;
    OfferEquipmentReward(std::string equipmentId, settings::ItemRarity rarity)
        : EquipmentId(std::move(equipmentId)), Rarity(rarity) {}
    std::string EquipmentId;
    settings::ItemRarity Rarity = settings::ItemRarity::Common;
    bool operator==(const OfferEquipmentReward&) const = default;
};

class RemoteOfferLoot {
public:
    std::vector<OfferResourceReward> Resources;
    std::vector<OfferEquipmentReward> GuaranteedEquipment;
    std::vector<OfferEquipmentReward> VariousEquipment;
    bool NoAds = false;
    // The resolved equipment; never read or written as text.
    std::vector<OfferEquipmentReward> EquipmentRewards;

    bool IsEquipmentReady() const {
        return EquipmentRewards.size() == GuaranteedEquipment.size() + VariousEquipment.size();
    }

    // The loot of the back end's JSON object text; false (with the error logged, the loot empty) for text
    // that is no JSON object. Entries of unknown values are left out, each logged.
    static bool FromJson(std::string_view text, RemoteOfferLoot& loot,
                         const settings::GameSettings* settings);
};

// Fills the loot's EquipmentRewards once: the guaranteed items as they are, and each various item, unless
// the player lacks it or owns it only below its rarity, swapped for a random item of the same type and tier
// that may drop. A swap is remembered in the save's _offersEquipmentOverrides under the offer's id (the save
// written at once), so the same offer offers the same item in later runs.
void ActualizeOfferEquipment(const std::string& offerId, RemoteOfferLoot& loot, storage::GameSaveData& save,
                             const settings::GameSettings& settings, Rng& random);

}  // namespace wf::store
