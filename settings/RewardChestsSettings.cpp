#include "settings/RewardChestsSettings.h"

#include <algorithm>

namespace wf::settings {

const RewardChest* RewardChestsSettings::GetChest(std::string_view id) const {
    auto it = std::find_if(_chests.begin(), _chests.end(),
                           [&](const RewardChest& chest) { return chest.ID() == id; });
    return it == _chests.end() ? nullptr : &*it;
}

}  // namespace wf::settings
