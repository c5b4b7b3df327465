#include "settings/InventorySettings.h"

#include <algorithm>

#include "engine/system/Log.h"

namespace wf::settings {

namespace {

// The entry at the rarity, clamped to the last one; the fallback (logged) for an empty table.
float AtRarity(const std::vector<float>& table, ItemRarity rarity, float fallback, const char* message) {
    if (table.empty()) {
        Debug::LogError(message);
        return fallback;
    }
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(static_cast<int>(rarity), 0, last))];
}

}  // namespace

const std::map<ItemRarity, float>& InventorySettings::LegacyRarityMultiplier() {
    static const std::map<ItemRarity, float> multipliers{
        {ItemRarity::Common, 1.0f},       {ItemRarity::Uncommon, 1.2f}, {ItemRarity::Rare, 1.5f},
        {ItemRarity::Epic, 2.0f},         {ItemRarity::EpicPlus, 2.5f}, {ItemRarity::Legendary, 4.0f},
        {ItemRarity::LegendaryPlus, 4.5f}};
    return multipliers;
}

float InventorySettings::RecalculateValue(float value, ItemRarity rarity, int level, bool isLegacy) const {
    if (isLegacy) {
        const auto& legacy = LegacyRarityMultiplier();
        auto it = legacy.find(rarity);
        const float multiplier = it == legacy.end() || it->second == 0.0f ? 1.0f : it->second;
        return value * multiplier * (static_cast<float>(level) * LegacyLevelMultiplier + 1.0f);
    }
    const float multiplier =
        AtRarity(_itemsRarityMultipliers, rarity, 1.0f,
                 "The equipment's rarity multipliers are empty: a boost keeps its value for every rarity.");
    const float growth =
        AtRarity(_itemsRarityLevelMultipliers, rarity, 0.0f,
                 "The equipment's rarity level multipliers are empty: a boost does not grow with the level.");
    return multiplier * value * (growth * static_cast<float>(level - 1) + 1.0f);
}

}  // namespace wf::settings

namespace wf::settings {

const InventoryItemEconomyDescriptor* InventorySettings::GetEquipmentItemEconomyDescriptor(
    std::string_view id) const {
    for (const InventoryItemEconomyDescriptor& descriptor : _inventoryItemEconomyDescriptors)
        if (descriptor.ID() == id) return &descriptor;
    return nullptr;
}

EquipmentItemType InventorySettings::GetInventoryItemType(std::string_view id) const {
    for (auto it = _inventoryItemEconomyDescriptors.rbegin(); it != _inventoryItemEconomyDescriptors.rend();
         ++it)
        if (it->ID() == id) return it->Type();
    Debug::LogError("Inventory item with id " + std::string(id) + " was not found.");
    return EquipmentItemType::Helmet;
}

int InventorySettings::GetItemLevelCap(ItemRarity rarity) const {
    for (const RarityIntPair& cap : _rarityLevelCaps)
        if (cap._type == rarity) return std::max(cap._value, 1);
    return 1;
}

int InventorySettings::ArenaHubStoreProductSlots() const {
    return std::min(_arenaHubStoreProductSlots, static_cast<int>(_arenaHubStoreData.size()));
}

}  // namespace wf::settings
