/*
 * Finds chests by scanning the list in order and builds icon references from the chest id and an
 * atlas key that a separate designer read supplies.
 */
#include "settings/RewardChestsSettings.h"

#include <algorithm>

namespace wf::settings {

const RewardChest* RewardChestsSettings::GetChest(std::string_view id) const {
    auto it = std::find_if(_chests.begin(), _chests.end(),
                           [&](const RewardChest& chest) { return chest.ID() == id; });
    return it == _chests.end() ? nullptr : &*it;
}

std::optional<AtlasSprite> RewardChestsSettings::GetChestIcon(std::string_view id) const {
    if (_iconsAtlas.empty()) return std::nullopt;
    // The id is not checked against the chests, so an unknown one still gives a sprite name.
    return AtlasSprite{_iconsAtlas, std::string(id)};
}

void RewardChestsSettings::ReadDesignerFields(const ser::Reader& section) {
    section.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        // A value that is not a string leaves the current key as it was.
        if (key == "_iconsAtlas" && value.Kind() == ser::ValueKind::String)
            _iconsAtlas = std::string(value.GetString());
    });
}

}  // namespace wf::settings
