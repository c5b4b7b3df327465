// The JSON member list of InventorySettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/InventorySettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(InventorySettings, WF_FIELD(_inventoryItemEconomyDescriptors),
                       WF_FIELD(_autoEquipInventory), WF_FIELD(_itemsTierDropRates),
                       WF_FIELD(_itemsRarityMultipliers), WF_FIELD(_itemsRarityLevelMultipliers),
                       WF_FIELD(_itemsPriceMultiplier), WF_FIELD(_itemLevelPriceMultiplier),
                       WF_FIELD(_itemSellCostModifier), WF_FIELD(_initialWeaponId),
                       WF_FIELD(_rarityLevelCaps), WF_FIELD(_importantResources),
                       WF_FIELD(_weaponLevelUpPrices), WF_FIELD(_equipmentLevelUpPrices),
                       WF_FIELD(_weaponDestructionRunes), WF_FIELD(_equipmentDestructionRunes),
                       WF_FIELD(_useAdditionalResources), WF_FIELD(_equipmentDestructionAddons),
                       WF_FIELD(_weaponDestructionAddons), WF_FIELD(_coolWeaponDestructionAddons),
                       WF_FIELD(_weaponAscensionPrices), WF_FIELD(_equipmentAscensionPrices),
                       WF_FIELD(_arenaHubStoreProductSlots), WF_FIELD(_arenaHubStoreData),
                       WF_FIELD(_legacyItemsShatterResources))

WF_DEFINE_SPECIAL_MEMBERS(InventorySettings);

}  // namespace wf::settings
