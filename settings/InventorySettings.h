#pragma once
// The equipment section ("_inventorySettings" of GameSettings): one economy record per equipment item
// (slot, tier, lowest rarity, stat boosts by rarity), how boosts grow with rarity and level, the level
// cap of each rarity, level-up, ascension and destruction prices, the shatter yield of legacy items, the
// drop rate of each tier and the goods of the arena hub store; also the two shop item pickers.
//
// The item caches (id to slot, slot to ids, all ids) are built on first use from the item list and are
// not rebuilt when a later overlay replaces the list. The presentation records and the item atlas are
// designer data only. What the pickers read and change of the save comes in as an IShopOfferProgress.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/MissionTypes.h"
#include "settings/MonumentSettings.h"
#include "settings/SettingsEnums.h"
#include "settings/SettingsHelpers.h"
#include "settings/ShopTypes.h"

namespace wf::storage {
class EquipmentItem;
}  // namespace wf::storage

namespace wf::settings {

class PlayerCharacterSettings;

enum class DamageType : std::int32_t { Default = 0, Poison = 1, Fire = 2, Ice = 3, HardAttack = 4 };
WF_ENUM_NAMES(DamageType, Default, Poison, Fire, Ice, HardAttack)

// The length of a sale period of the arena hub store.
enum class TimePeriod : std::int32_t { Unlimited = 0, Day = 1, Week = 2, Month = 3 };
WF_ENUM_NAMES(TimePeriod, Unlimited, Day, Week, Month)

struct RarityIntPair {
    ItemRarity _type = ItemRarity::Common;
    int _value = 0;

    WF_SERIALIZABLE(RarityIntPair, WF_FIELD(_type), WF_FIELD(_value))
};

// A stat boost that an item has from a rarity on.
class RarityBoost {
public:
    RarityBoost() : _boost(Boost::Create(StatType::HealthBonus, 0.0f, 1.0f)) {}
    static RarityBoost Create() { return RarityBoost(); }

    ItemRarity Rarity() const { return _rarity; }
    void SetRarity(ItemRarity rarity) { _rarity = rarity; }
    const settings::Boost& Boost() const { return _boost; }

private:
    ItemRarity _rarity = ItemRarity::Common;
    settings::Boost _boost;

    WF_SERIALIZABLE(RarityBoost, WF_FIELD(_rarity), WF_FIELD(_boost))
};

// The id of an equipment item record (unique by convention).
class BaseInventoryItemDescriptor {
public:
    const std::string& Id() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }

protected:
    BaseInventoryItemDescriptor() = default;

    std::string _id;

    WF_SERIALIZABLE(BaseInventoryItemDescriptor, WF_FIELD(_id))
};

class InventoryItemEconomyDescriptor : public BaseInventoryItemDescriptor {
public:
    EquipmentItemType Type() const { return _type; }
    // 1 to 4.
    int Tier() const { return _tier; }
    ItemRarity MinRarity() const { return _minRarity; }
    const std::vector<RarityBoost>& RarityBoosts() const { return _rarityBoosts; }

    // A new list of the boosts the item has at that rarity (those from a rarity up to it), in list order.
    std::vector<RarityBoost> GetBoosts(ItemRarity itemRarity) const;
    // The drop rate of the item's tier in the loaded settings (0 without settings).
    float DropChance() const;

private:
    EquipmentItemType _type = EquipmentItemType::Helmet;
    int _tier = 1;
    ItemRarity _minRarity = ItemRarity::Common;
    std::vector<RarityBoost> _rarityBoosts;

    WF_SERIALIZABLE_DERIVED(InventoryItemEconomyDescriptor, BaseInventoryItemDescriptor, WF_FIELD(_type),
                            WF_FIELD(_tier), WF_FIELD(_minRarity), WF_FIELD(_rarityBoosts))
};

// How a stat is presented (designer data only; icons are asset keys).
struct BoostTypeDescriptor {
    StatType _type = StatType::None;
    std::string _descriptionKey;
    std::string _icon;
    std::string _iconSmall;
    // The stat is shown with decimals.
    bool _floatFormat = false;
    SettingsColor32 _abilityUnderlayColor;

    WF_SERIALIZABLE(BoostTypeDescriptor, WF_FIELD(_type), WF_FIELD(_descriptionKey), WF_FIELD(_icon),
                    WF_FIELD(_iconSmall), WF_FIELD(_floatFormat), WF_FIELD(_abilityUnderlayColor))
};

// A level-up price band: levels up to _maxLevel cost _runes runes and the other prices.
struct LevelUpPrice {
    int _maxLevel = 0;
    int _runes = 0;
    std::vector<ResourcePrice> _prices;

    WF_SERIALIZABLE(LevelUpPrice, WF_FIELD(_maxLevel), WF_FIELD(_runes), WF_FIELD(_prices))
};

// The price of reaching a rarity.
struct AscensionPrice {
    ItemRarity _rarity = ItemRarity::Common;
    std::vector<ResourcePrice> _prices;

    WF_SERIALIZABLE(AscensionPrice, WF_FIELD(_rarity), WF_FIELD(_prices))
};

struct WeaponAscensionPrices {
    DamageType _damageType = DamageType::Default;
    std::vector<AscensionPrice> _prices;

    WF_SERIALIZABLE(WeaponAscensionPrices, WF_FIELD(_damageType), WF_FIELD(_prices))
};

struct EquipmentAscensionPrices {
    EquipmentItemType _equipmentType = EquipmentItemType::Helmet;
    std::vector<AscensionPrice> _prices;

    WF_SERIALIZABLE(EquipmentAscensionPrices, WF_FIELD(_equipmentType), WF_FIELD(_prices))
};

// One good of the arena hub store.
class TimeLimitedResourceStoreData {
public:
    ResourceType GetResourceType() const { return _resourceType; }
    int ResourceAmount() const { return _resourceAmount; }
    const ResourcePrice& Price() const { return _price; }
    int MaxPurchaseLimit() const { return _maxPurchaseLimit; }
    TimePeriod Period() const { return _period; }
    // The period in seconds: a day, a week, 30 days; Unlimited and any other value 360 days.
    int GetSellTime() const;

private:
    ResourceType _resourceType = ResourceType::None;
    int _resourceAmount = 1;
    ResourcePrice _price;
    int _maxPurchaseLimit = 1;
    TimePeriod _period = TimePeriod::Day;

    WF_SERIALIZABLE(TimeLimitedResourceStoreData, WF_FIELD(_resourceType), WF_FIELD(_resourceAmount),
                    WF_FIELD(_price), WF_FIELD(_maxPurchaseLimit), WF_FIELD(_period))
};

// Pairings of a weapon kind or a slot with a resource (no section holds them; runes follow
// RuneTypes::ToRuneType).
struct WeaponResourceBinding {
    WeaponType _weaponType = WeaponType::Default;
    ResourceType _resourceType = ResourceType::None;

    WF_SERIALIZABLE(WeaponResourceBinding, WF_FIELD(_weaponType), WF_FIELD(_resourceType))
};

struct EquipmentResourceBinding {
    EquipmentItemType _equipmentType = EquipmentItemType::Helmet;
    ResourceType _resourceType = ResourceType::None;

    WF_SERIALIZABLE(EquipmentResourceBinding, WF_FIELD(_equipmentType), WF_FIELD(_resourceType))
};

// What the shop item pickers read and change of the save: the last item offered per slot and whether a
// slot's offers are random.
class IShopOfferProgress {
public:
    virtual ~IShopOfferProgress() = default;
    // None when the slot was never offered.
    virtual std::optional<std::string> GetLastOfferedShopItem(EquipmentItemType type) const = 0;
    // Ignores a blank id.
    virtual void SetLastOfferedShopItem(EquipmentItemType type, const std::string& id) = 0;
    virtual bool IsRandomOfferedShopItem(EquipmentItemType type) const = 0;
    virtual void SetRandomOfferedShopItem(EquipmentItemType type) = 0;
};

class InventorySettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(InventorySettings);

    // Growth per level of a legacy item.
    static constexpr float LegacyLevelMultiplier = 0.02f;
    // The highest tier the shop pickers look at.
    static constexpr int MaxTier = 4;
    // The last offered item that marks a slot's offers as random.
    static constexpr std::string_view RandomOfferedItem = "random";
    // The rarity multipliers of legacy items; Mythic has none.
    static const std::map<ItemRarity, float>& LegacyRarityMultiplier();

    // ---- plain accessors ----
    const std::vector<InventoryItemEconomyDescriptor>& InventoryItemEconomyDescriptors() const {
        return _inventoryItemEconomyDescriptors;
    }
    const std::vector<InventoryItemEconomyDescriptor>& EquipmentDescriptors() const {
        return _inventoryItemEconomyDescriptors;
    }
    const std::vector<ResourceType>& ImportantResources() const { return _importantResources; }
    const std::string& InitialWeaponId() const { return _initialWeaponId; }
    bool AutoEquipInventory() const { return _autoEquipInventory; }
    const std::vector<float>& ItemsTierDropRates() const { return _itemsTierDropRates; }
    const std::vector<float>& ItemsRarityMultipliers() const { return _itemsRarityMultipliers; }
    const std::vector<float>& ItemsRarityLevelMultipliers() const { return _itemsRarityLevelMultipliers; }
    float ItemLevelPriceMultiplier() const { return _itemLevelPriceMultiplier; }
    float ItemSellCostModifier() const { return _itemSellCostModifier; }
    const std::vector<TimeLimitedResourceStoreData>& ArenaHubStoreData() const { return _arenaHubStoreData; }
    const std::vector<BoostTypeDescriptor>& BoostTypeDescriptors() const {
        return _designer._boostTypeDescriptor;
    }
    // min(the slot count, the number of goods).
    int ArenaHubStoreProductSlots() const;

    // ---- lookups ----
    // The rate at the tier clamped into the table; an empty table is logged and gives 0.
    float GetItemTierDropRate(int tier) const;
    const BoostTypeDescriptor* GetBoostTypeDescriptor(StatType type) const;
    // Empty when the stat has no descriptor.
    std::string GetBoostTypeDescriptionKey(StatType type) const;
    const std::string* GetBoostIcon(StatType type) const;
    const std::string* GetBoostIconSmall(StatType type) const;
    // The multiplier of the rarity; 1 outside the table.
    float GetItemPriceMultiplier(ItemRarity rarity) const;
    // The ids of the slot's items (the cache's list); a slot without items is logged and gives an empty
    // list.
    std::vector<std::string> GetInventoryItemsOfType(EquipmentItemType type) const;
    // The item atlas's sprite named by the id; none without an atlas.
    std::optional<AtlasSprite> GetInventoryItemSprite(std::string_view id) const;
    // The first record of the id (ordinal), or null.
    const InventoryItemEconomyDescriptor* GetEquipmentItemEconomyDescriptor(std::string_view id) const;
    // A new list of the slot's records, in list order.
    std::vector<InventoryItemEconomyDescriptor> GetInventoryItemDescriptorsByType(
        EquipmentItemType type) const;
    // The slot of the id from the cache (the later of two records of one id); an unknown id is logged and
    // gives Helmet.
    EquipmentItemType GetInventoryItemType(std::string_view id) const;
    // The cap of the first entry of the rarity (0 without one), at least 1.
    int GetItemLevelCap(ItemRarity rarity) const;
    // A new list: the weapon kind's rune with the band's rune count (resource type None for a kind
    // without rune), then the band's prices. An empty band list is logged and gives an empty list.
    std::vector<ResourcePrice> GetWeaponLevelUpPrice(WeaponType weaponType, int level) const;
    std::vector<ResourcePrice> GetEquipmentLevelUpPrice(EquipmentItemType type, int level) const;
    // The price of reaching that rarity: a weapon's by the damage type of its ability's debuff (Default
    // without ability or debuff; none without a weapon record), any other slot's by its slot.
    const std::vector<ResourcePrice>* GetAscensionPrice(std::string_view itemID, ItemRarity rarity,
                                                        const PlayerCharacterSettings& hero) const;
    // The price of the item's next rarity; none past the highest rarity.
    const std::vector<ResourcePrice>* GetAscensionPrice(const storage::EquipmentItem& item,
                                                        const PlayerCharacterSettings& hero) const;
    const std::vector<ResourcePrice>* GetWeaponAscensionPrice(DamageType damageType, ItemRarity rarity) const;
    const std::vector<ResourcePrice>* GetEquipmentAscensionPrice(EquipmentItemType type,
                                                                 ItemRarity rarity) const;
    // None for a kind or slot without rune; else the rune with the destruction count, and the add-ons
    // when additional resources are on.
    std::optional<std::vector<ResourcePrice>> GetWeaponDestructionResult(WeaponType weaponType,
                                                                         bool haveAbility) const;
    std::optional<std::vector<ResourcePrice>> GetEquipmentDestructionResult(EquipmentItemType type) const;
    // The prices of the first entry of the rarity, else of the first entry; an empty list is logged and
    // gives none.
    const std::vector<ResourcePrice>* GetLegacyItemShatterResult(ItemRarity rarity) const;
    // The resource types of every band price (weapon bands first), duplicates kept.
    std::vector<ResourceType> GetLevelUpResources() const;
    std::vector<ResourceType> GetAscensionResources() const;
    std::vector<ResourceType> GetLegacyItemsShatterResources() const;

    // A boost's value on an item of that rarity and level. Not legacy: the rarity's multiplier times the
    // value times (the rarity's growth × (level - 1) + 1), each table read at the rarity clamped to its
    // last entry. Legacy: value × the legacy rarity multiplier (1 without one) × (level × 0.02 + 1). An
    // empty table is logged and counts as a multiplier of 1 and a growth of 0.
    float RecalculateValue(float value, ItemRarity rarity, int level, bool isLegacy) const;

    // ---- shop item pickers ----
    // The next item offered for the slot, remembered in the save: a random item once the slot's offers
    // are random; with upgrade, one of the lowest tier from the last item's tier + 1 that has items (the
    // slot's offers turn random when none has); else another item of the last item's tier (the last
    // item itself when there is none).
    std::optional<std::string> GenerateOfferItem(EquipmentItemType type, bool upgrade,
                                                 IShopOfferProgress& save) const;
    // The other picker: a random item (not remembered) once the last item is "random"; the lowest tier
    // with items when nothing was offered; with upgrade the next higher tier with items, else another
    // item of the same tier (the last item when its tier has fewer than two).
    std::optional<std::string> GenerateItemOffer(EquipmentItemType type, bool upgrade,
                                                 IShopOfferProgress& save) const;

    // The designer-only members (presentation records and the item atlas).
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<BoostTypeDescriptor> _boostTypeDescriptor;
        // The asset key of the item atlas; its sprites are named by the item ids.
        std::string _inventoryItemSpriteAtlas;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_boostTypeDescriptor), WF_FIELD(_inventoryItemSpriteAtlas))
    };

    void InitializeInventoryMaps() const;
    std::vector<ResourcePrice> LevelUpPriceFrom(const std::vector<LevelUpPrice>& bands, ResourceType rune,
                                                int level, const char* list) const;
    std::vector<const InventoryItemEconomyDescriptor*> RecordsOfTier(EquipmentItemType type, int tier) const;

    std::vector<InventoryItemEconomyDescriptor> _inventoryItemEconomyDescriptors;
    bool _autoEquipInventory = true;
    std::vector<float> _itemsTierDropRates;
    std::vector<float> _itemsRarityMultipliers;
    std::vector<float> _itemsRarityLevelMultipliers;
    std::vector<float> _itemsPriceMultiplier;
    float _itemLevelPriceMultiplier = 0.01f;
    float _itemSellCostModifier = 0.6f;
    std::string _initialWeaponId = "wooden_sword_new";
    std::vector<RarityIntPair> _rarityLevelCaps;
    std::vector<ResourceType> _importantResources;
    std::vector<LevelUpPrice> _weaponLevelUpPrices;
    std::vector<LevelUpPrice> _equipmentLevelUpPrices;
    int _weaponDestructionRunes = 10;
    int _equipmentDestructionRunes = 10;
    bool _useAdditionalResources = false;
    std::vector<ResourcePrice> _equipmentDestructionAddons;
    std::vector<ResourcePrice> _weaponDestructionAddons;
    std::vector<ResourcePrice> _coolWeaponDestructionAddons;
    std::vector<WeaponAscensionPrices> _weaponAscensionPrices;
    std::vector<EquipmentAscensionPrices> _equipmentAscensionPrices;
    int _arenaHubStoreProductSlots = 5;
    std::vector<TimeLimitedResourceStoreData> _arenaHubStoreData;
    std::vector<AscensionPrice> _legacyItemsShatterResources;
    DesignerFields _designer;

    // The caches, built on first use.
    mutable std::optional<std::map<std::string, EquipmentItemType, std::less<>>> _inventoryItemTypes;
    mutable std::optional<std::map<EquipmentItemType, std::vector<std::string>>> _inventoryItemsByType;
    mutable std::optional<std::vector<std::string>> _inventoryItemNames;

    WF_SERIALIZABLE_OUT_OF_LINE(InventorySettings)
};

}  // namespace wf::settings
