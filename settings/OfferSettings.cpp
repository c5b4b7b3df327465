/*
 * Looks up offer settings by linear search and adds up offer amounts by level. A lookup without a
 * match gives 0, a chest built from the money fields, or null, depending on the method.
 */
#include "settings/OfferSettings.h"

#include <algorithm>
#include <cstdint>

namespace wf::settings {

int OfferSettings::GetOfferDropChance(OfferResourceType offerType) const {
    for (const OfferDropChance& entry : _offerDropChances)
        if (entry.OfferType() == offerType) return entry.Chance();
    return 0;
}

ChestResourceSet OfferSettings::GetChestResourceSet(int step) const {
    const ChestResourceSet* found = nullptr;
    // There is no early exit, so a later match replaces an earlier one and list order decides:
    // with steps 10, 5 and a request for 12, the set of step 5 wins.
    for (const ChestResourceSet& set : _chestResourceSets)
        if (set.Step() <= step) found = &set;
    return found ? *found
                 : ChestResourceSet::Create(ResourceType::Money, _chestMoneyAmount, _chestMoneyXFactor);
}

int OfferAmountAtLevel(const std::vector<int>& amounts, int level) {
    if (level < 0 || amounts.empty()) return 0;
    const int last = static_cast<int>(amounts.size()) - 1;
    long long sum = 0;
    // Past the end the last amount repeats, so the tail is one multiplication, not a loop over the level.
    const int listed = std::min(level, last);
    for (int i = 0; i <= listed; ++i) sum += amounts[static_cast<std::size_t>(i)];
    // With amounts 10, 20, 30 and level 4, the loop gives 60 and this adds 2 * 30, making 120.
    if (level > last) sum += static_cast<long long>(level - last) * amounts.back();
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

// The pointer refers into the settings' own list, so it lives no longer than that list's elements.
const ResourceOfferConfig* ResourceOfferSettings::GetResourceOfferConfig(ResourceType type) const {
    for (const ResourceOfferConfig& config : _resourceOfferCongifs)
        if (config.Type() == type) return &config;
    return nullptr;
}

const ResourcePackOfferConfig* ResourceOfferSettings::GetResourcePackOfferConfig(ResourceType type) const {
    for (const ResourcePackOfferConfig& config : _resourcePackOfferCongifs)
        if (config.Type() == type) return &config;
    return nullptr;
}

}  // namespace wf::settings
