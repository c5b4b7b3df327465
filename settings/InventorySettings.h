#pragma once
// The equipment section ("_inventorySettings" of GameSettings). Only what stat boosts read is here so far:
// the scaling of a boost's additive value by an item's rarity and level.

#include <map>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"

namespace wf::settings {

class InventorySettings {
public:
    // Growth per level of a legacy item.
    static constexpr float LegacyLevelMultiplier = 0.02f;
    // The rarity multipliers of legacy items; Mythic has none.
    static const std::map<ItemRarity, float>& LegacyRarityMultiplier();

    const std::vector<float>& ItemsRarityMultipliers() const { return _itemsRarityMultipliers; }
    const std::vector<float>& ItemsRarityLevelMultipliers() const { return _itemsRarityLevelMultipliers; }

    // A boost's value on an item of that rarity and level. Not legacy: the rarity's multiplier times the
    // value times (the rarity's growth × (level - 1) + 1), each table read at the rarity clamped to its
    // last entry. Legacy: value × the legacy rarity multiplier (1 without one) × (level × 0.02 + 1). An
    // empty table is logged and counts as a multiplier of 1 and a growth of 0.
    float RecalculateValue(float value, ItemRarity rarity, int level, bool isLegacy) const;

private:
    std::vector<float> _itemsRarityMultipliers;
    std::vector<float> _itemsRarityLevelMultipliers;

    WF_SERIALIZABLE(InventorySettings, WF_MEMBER("_itemsRarityMultipliers", _itemsRarityMultipliers),
                    WF_MEMBER("_itemsRarityLevelMultipliers", _itemsRarityLevelMultipliers))
};

}  // namespace wf::settings
