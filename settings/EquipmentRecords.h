#pragma once
// Designer records the player save reads of the equipment, hero, arena, backpack and offer sections: an
// item's slot and stat boosts per rarity, a weapon's ability, the arena hub store's goods, the sphere
// chances of the managed draws, the extended bag capacity steps and the chest content by step. Each
// keeps the keys of the designer data; the sections that hold them list them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/MonumentSettings.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/ManadedRandomContainer.h"

namespace wf::settings {

// The ability attacks a weapon can carry.
enum class AbilityAttackType : std::int32_t {
    None = -1,
    AcidRing = 0,
    AcidRain = 1,
    PoisonSplash = 2,
    Poison = 3,
    PoisonStrike = 4,
    Curse = 5,
    Iceberg = 6,
    Frozen = 7,
    FrozenStorm = 8,
    FrozenRain = 9,
    FrostTrinity = 10,
    Spikes = 11,
    FireRing = 12,
    FireRain = 13,
    LavaLake = 14,
    Armageddon = 15,
    Quake = 16,
    Tremors = 17,
    DarkLight = 18,
    Laser = 19,
    LightingStrike = 20,
    Judgment = 21,
    LightRing = 22,
    Blessing = 23,
    BloodySplash = 24,
    BloodArrows = 25,
    BloodRing = 26,
    Doom = 27,
    DeathTurn = 28,
    ArrowRain = 29,
};
WF_ENUM_NAMES(AbilityAttackType, AcidRing, AcidRain, PoisonSplash, Poison, PoisonStrike, Curse, Iceberg,
              Frozen, FrozenStorm, FrozenRain, FrostTrinity, Spikes, FireRing, FireRain, LavaLake, Armageddon,
              Quake, Tremors, DarkLight, Laser, LightingStrike, Judgment, LightRing, Blessing, BloodySplash,
              BloodArrows, BloodRing, Doom, DeathTurn, ArrowRain, None)

// The length of a hub store good's sale period.
enum class TimePeriod : std::int32_t { Unlimited = 0, Day = 1, Week = 2, Month = 3 };
WF_ENUM_NAMES(TimePeriod, Unlimited, Day, Week, Month)

// A stat boost an item gives from a rarity on.
struct RarityBoost {
    ItemRarity _rarity = ItemRarity::Common;
    Boost _boost;

    WF_SERIALIZABLE(RarityBoost, WF_MEMBER("_rarity", _rarity), WF_MEMBER("_boost", _boost))
};

// An int per rarity (the level caps).
struct RarityIntPair {
    ItemRarity _type = ItemRarity::Common;
    int _value = 0;

    WF_SERIALIZABLE(RarityIntPair, WF_MEMBER("_type", _type), WF_MEMBER("_value", _value))
};

// One equipment item of the designer data: its slot and its stat boosts.
class InventoryItemEconomyDescriptor {
public:
    const std::string& ID() const { return _id; }
    EquipmentItemType Type() const { return _type; }
    int Tier() const { return _tier; }
    ItemRarity MinRarity() const { return _minRarity; }
    const std::vector<RarityBoost>& RarityBoosts() const { return _rarityBoosts; }
    // The boosts whose rarity is at most the item's, in list order.
    std::vector<RarityBoost> GetBoosts(ItemRarity rarity) const {
        std::vector<RarityBoost> boosts;
        for (const RarityBoost& boost : _rarityBoosts)
            if (boost._rarity <= rarity) boosts.push_back(boost);
        return boosts;
    }

private:
    std::string _id;
    EquipmentItemType _type = EquipmentItemType::Helmet;
    int _tier = 1;
    ItemRarity _minRarity = ItemRarity::Common;
    std::vector<RarityBoost> _rarityBoosts;

    WF_SERIALIZABLE(InventoryItemEconomyDescriptor, WF_MEMBER("_id", _id), WF_MEMBER("_type", _type),
                    WF_MEMBER("_tier", _tier), WF_MEMBER("_minRarity", _minRarity),
                    WF_MEMBER("_rarityBoosts", _rarityBoosts))
};

// A weapon of the hero section: the equipment item id and the ability it gives.
class WeaponDescriptor {
public:
    const std::string& ID() const { return _id; }
    settings::AbilityAttackType AbilityAttackType() const { return _abilityAttackType; }
    settings::WeaponType WeaponType() const { return _weaponType; }

private:
    std::string _id;
    settings::AbilityAttackType _abilityAttackType = settings::AbilityAttackType::None;
    settings::WeaponType _weaponType = settings::WeaponType::Default;

    WF_SERIALIZABLE(WeaponDescriptor, WF_MEMBER("_id", _id),
                    WF_MEMBER("_abilityAttackType", _abilityAttackType),
                    WF_MEMBER("_weaponType", _weaponType))
};

// One good of the arena hub store: an amount of a resource for a price, a number of times per period.
class TimeLimitedResourceStoreData {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    int ResourceAmount() const { return _resourceAmount; }
    const ResourcePrice& Price() const { return _price; }
    int MaxPurchaseLimit() const { return _maxPurchaseLimit; }
    TimePeriod Period() const { return _period; }
    // Seconds of the period: a day, a week, 30 days; 360 days for Unlimited and any other value.
    std::int64_t GetSellTime() const {
        switch (_period) {
            case TimePeriod::Day:
                return 86'400;
            case TimePeriod::Week:
                return 604'800;
            case TimePeriod::Month:
                return 2'592'000;
            default:
                return 31'104'000;
        }
    }

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    int _resourceAmount = 1;
    ResourcePrice _price;
    int _maxPurchaseLimit = 1;
    TimePeriod _period = TimePeriod::Day;

    WF_SERIALIZABLE(TimeLimitedResourceStoreData, WF_MEMBER("_resourceType", _resourceType),
                    WF_MEMBER("_resourceAmount", _resourceAmount), WF_MEMBER("_price", _price),
                    WF_MEMBER("_maxPurchaseLimit", _maxPurchaseLimit), WF_MEMBER("_period", _period))
};

// One entry of a managed sphere draw: the managed-random entry with the sphere it gives.
struct SphereChanceData : storage::ManadedRandomContainer::Data {
    ResourceType resourceType = ResourceType::None;

    WF_SERIALIZABLE_DERIVED(SphereChanceData, storage::ManadedRandomContainer::Data,
                            WF_MEMBER("resourceType", resourceType))
};

// Extra bag capacity from a level of the video capacity bonus on.
struct BagLevelExtendedCapacity {
    int _level = 0;
    int _capacity = 0;

    WF_SERIALIZABLE(BagLevelExtendedCapacity, WF_MEMBER("_level", _level), WF_MEMBER("_capacity", _capacity))
};

// The content of the money or resource chest from a step of chests taken on.
class ChestResourceSet {
public:
    static ChestResourceSet Create(settings::ResourceType type, int amount, int xFactor) {
        ChestResourceSet set;
        set._set = ResourceSet::Create(type, amount);
        set._xFactor = xFactor;
        return set;
    }
    int Step() const { return _step; }
    // The stored multiplier, 1 below 2.
    int XFactor() const { return _xFactor < 2 ? 1 : _xFactor; }
    settings::ResourceType Type() const { return _set.Type(); }
    int Count() const { return _set.Count(); }

private:
    int _step = 0;
    int _xFactor = 0;
    ResourceSet _set;

    WF_SERIALIZABLE(ChestResourceSet, WF_MEMBER("_step", _step), WF_MEMBER("_xFactor", _xFactor),
                    WF_MEMBER("_set", _set))
};

}  // namespace wf::settings
