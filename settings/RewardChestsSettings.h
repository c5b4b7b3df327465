#pragma once
// The catalogue of reward chests by id (section "_rewardChestsSettings" of GameSettings), which offers,
// game events and the mine mini-game open by id.
//
// The chest icons' sprite atlas (_iconsAtlas) is designer-only data of the engine's sprites, which this
// build does not have; GetChestIcon(id) comes with them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/ShopTypes.h"

namespace wf::settings {

class RewardChestsSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(RewardChestsSettings);

    const std::vector<RewardChest>& Chests() const { return _chests; }

    bool IsChestExist(std::string_view id) const { return GetChest(id) != nullptr; }
    // The first chest with the id, or null.
    const RewardChest* GetChest(std::string_view id) const;

private:
    std::vector<RewardChest> _chests;

    WF_SERIALIZABLE_OUT_OF_LINE(RewardChestsSettings)
};

}  // namespace wf::settings
