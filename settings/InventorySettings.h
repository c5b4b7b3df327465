#pragma once
// The equipment section ("_inventorySettings" of GameSettings). Only what stat boosts and the player save
// read is here so far: the scaling of a boost's additive value by an item's rarity and level, the items
// with their slots and boosts, the level caps, and the arena hub store's goods.

#include <map>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/EquipmentRecords.h"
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

    const std::vector<InventoryItemEconomyDescriptor>& EquipmentDescriptors() const {
        return _inventoryItemEconomyDescriptors;
    }
    // The first item with that id; null when none.
    const InventoryItemEconomyDescriptor* GetEquipmentItemEconomyDescriptor(std::string_view id) const;
    // The slot of the item (a later record of the same id wins); an unknown id is logged and gives Helmet.
    EquipmentItemType GetInventoryItemType(std::string_view id) const;
    // The first cap of the rarity (0 without one), at least 1.
    int GetItemLevelCap(ItemRarity rarity) const;
    const std::vector<TimeLimitedResourceStoreData>& ArenaHubStoreData() const { return _arenaHubStoreData; }
    // The slot count, never more than the number of goods.
    int ArenaHubStoreProductSlots() const;

private:
    std::vector<InventoryItemEconomyDescriptor> _inventoryItemEconomyDescriptors;
    std::vector<float> _itemsRarityMultipliers;
    std::vector<float> _itemsRarityLevelMultipliers;
    std::vector<RarityIntPair> _rarityLevelCaps;
    int _arenaHubStoreProductSlots = 5;
    std::vector<TimeLimitedResourceStoreData> _arenaHubStoreData;

    WF_SERIALIZABLE(InventorySettings,
                    WF_MEMBER("_inventoryItemEconomyDescriptors", _inventoryItemEconomyDescriptors),
                    WF_MEMBER("_itemsRarityMultipliers", _itemsRarityMultipliers),
                    WF_MEMBER("_itemsRarityLevelMultipliers", _itemsRarityLevelMultipliers),
                    WF_MEMBER("_rarityLevelCaps", _rarityLevelCaps),
                    WF_MEMBER("_arenaHubStoreProductSlots", _arenaHubStoreProductSlots),
                    WF_MEMBER("_arenaHubStoreData", _arenaHubStoreData))
};

}  // namespace wf::settings
