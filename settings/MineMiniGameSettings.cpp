/*
 * Answers lookups in the mine mini-game settings by scanning the configured lists from the front,
 * so the first of several matching entries wins. Results are pointers into those lists or plain
 * values, and a missing entry gives null, 0 or false.
 */
#include "settings/MineMiniGameSettings.h"

#include <algorithm>
#include <string>

#include "engine/system/Log.h"
#include "settings/SettingsHelpers.h"

namespace wf::settings {

int MineMiniGameSettings::GetCellHealth(MineMiniGame::CellType type) const {
    const CellHealthContainer* health =
        FirstOf(_cellHealthValues, [&](const CellHealthContainer& entry) { return entry.Type() == type; });
    return health ? health->Count() : 0;
}

const CellResourceGroup* MineMiniGameSettings::GetCellResourceGroup(std::string_view name) const {
    return FirstOf(_cellResourceGroups, [&](const CellResourceGroup& group) { return group.Name() == name; });
}

const SpecialContentChest* MineMiniGameSettings::GetSpecialContentChest(
    MineMiniGame::SpecialContentType type) const {
    return FirstOf(_specialContentChests,
                   [&](const SpecialContentChest& chest) { return chest.Type() == type; });
}

// The pointer leads into the settings' own list, so it must not be kept across a change of the
// configuration.
const std::vector<MineMiniGameExchangeRate>* MineMiniGameSettings::GetToolExhcangeRates(
    ResourceType toolType) const {
    const MineMiniGameToolExchangeContainer* tool =
        FirstOf(_toolExchangeRates,
                [&](const MineMiniGameToolExchangeContainer& entry) { return entry.ToolType() == toolType; });
    return tool ? &tool->ExchangeRates() : nullptr;
}

bool MineMiniGameSettings::IsDeprecatedChunk(std::string_view chunkName) const {
    return std::find(_deprecatedChunks.begin(), _deprecatedChunks.end(), chunkName) !=
           _deprecatedChunks.end();
}

const MineMiniGameDistanceReward* MineMiniGameSettings::GetDistanceReward(int index) const {
    const int count = static_cast<int>(_distanceRewards.size());
    if (count == 0) return nullptr;
    // Keeps a negative index from wrapping to a huge value in the cast below.
    if (index < 0) index = 0;
    if (index < count) return &_distanceRewards[static_cast<std::size_t>(index)];
    // A loop that names no entry (a remote value of 0 or below, or one longer than the list) would divide
    // by zero or read before the list: it is taken as the nearest loop that exists.
    int loop = _distanceRewardLoop;
    if (loop < 1 || loop > count) {
        const int used = std::clamp(loop, 1, count);
        Debug::LogError("Mine mini-game distance reward loop " + std::to_string(loop) +
                        " names no reward of " + std::to_string(count) + "; " + std::to_string(used) +
                        " is used.");
        loop = used;
    }
    // Here index is at least count, so the remainder lies in 0 to loop - 1 and the position stays
    // within the last loop entries. With 4 rewards, a loop of 3 and index 7 it is 1 + 3 % 3 = 1,
    // the second reward.
    const int position = (count - loop) + (index - count) % loop;
    return &_distanceRewards[static_cast<std::size_t>(position)];
}

}  // namespace wf::settings
