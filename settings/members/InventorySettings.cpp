// The JSON member list of InventorySettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/InventorySettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(InventorySettings,
                       WF_MEMBER("_inventoryItemEconomyDescriptors", _inventoryItemEconomyDescriptors),
                       WF_MEMBER("_autoEquipInventory", _autoEquipInventory),
                       WF_MEMBER("_itemsTierDropRates", _itemsTierDropRates),
                       WF_MEMBER("_itemsRarityMultipliers", _itemsRarityMultipliers),
                       WF_MEMBER("_itemsRarityLevelMultipliers", _itemsRarityLevelMultipliers),
                       WF_MEMBER("_itemsPriceMultiplier", _itemsPriceMultiplier),
                       WF_MEMBER("_itemLevelPriceMultiplier", _itemLevelPriceMultiplier),
                       WF_MEMBER("_itemSellCostModifier", _itemSellCostModifier),
                       WF_MEMBER("_initialWeaponId", _initialWeaponId),
                       WF_MEMBER("_rarityLevelCaps", _rarityLevelCaps),
                       WF_MEMBER("_importantResources", _importantResources),
                       WF_MEMBER("_weaponLevelUpPrices", _weaponLevelUpPrices),
                       WF_MEMBER("_equipmentLevelUpPrices", _equipmentLevelUpPrices),
                       WF_MEMBER("_weaponDestructionRunes", _weaponDestructionRunes),
                       WF_MEMBER("_equipmentDestructionRunes", _equipmentDestructionRunes),
                       WF_MEMBER("_useAdditionalResources", _useAdditionalResources),
                       WF_MEMBER("_equipmentDestructionAddons", _equipmentDestructionAddons),
                       WF_MEMBER("_weaponDestructionAddons", _weaponDestructionAddons),
                       WF_MEMBER("_coolWeaponDestructionAddons", _coolWeaponDestructionAddons),
                       WF_MEMBER("_weaponAscensionPrices", _weaponAscensionPrices),
                       WF_MEMBER("_equipmentAscensionPrices", _equipmentAscensionPrices),
                       WF_MEMBER("_arenaHubStoreProductSlots", _arenaHubStoreProductSlots),
                       WF_MEMBER("_arenaHubStoreData", _arenaHubStoreData),
                       WF_MEMBER("_legacyItemsShatterResources", _legacyItemsShatterResources))

WF_DEFINE_SPECIAL_MEMBERS(InventorySettings);

}  // namespace wf::settings
