#pragma once
// The catalogue of reward chests by id (section "_rewardChestsSettings" of GameSettings), which offers,
// game events and the mine mini-game open by id.
//
// The chest icons' sprite atlas (_iconsAtlas, its asset key) is designer-only data: read from the settings
// asset, never from the JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/SettingsHelpers.h"
#include "settings/ShopTypes.h"

namespace wf::settings {

class RewardChestsSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(RewardChestsSettings);

    const std::vector<RewardChest>& Chests() const { return _chests; }

    bool IsChestExist(std::string_view id) const { return GetChest(id) != nullptr; }
    // The first chest with the id, or null.
    const RewardChest* GetChest(std::string_view id) const;
    // The atlas's sprite named by the id; none without an atlas.
    std::optional<AtlasSprite> GetChestIcon(std::string_view id) const;

    // The icon atlas, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    std::vector<RewardChest> _chests;
    // The asset key of the icon atlas (designer data only).
    std::string _iconsAtlas;

    WF_SERIALIZABLE_OUT_OF_LINE(RewardChestsSettings)
};

}  // namespace wf::settings
