#pragma once
// Four small sections of GameSettings: the backpacks the hero can own ("_backpackSettings": capacity
// bonus, rarity, how each is obtained, the collection order, the default backpack, the rewarded-ad
// rotation and the extra bag capacity by level), the pets ("_petSettings": speeds, spawn-point
// overrides, the pet order, where pets may follow the hero, the offer timing), healing
// ("_healingSettings": health drops of enemies, healing fountains) and the zones ("_zoneSetting":
// respawn times, the chances and amounts of resources spawned in holes, at spawn points, from enemies,
// bosses and chests, and the equipment drop chance).
//
// What these read of their neighbours (completed missions, the subscription, the running level's battle
// zone flag, the live drop boost while playing, the hero's record) comes in as arguments. The icons are
// designer data only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lark/IRandomWeighted.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/MissionTypes.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SettingsEnums.h"
#include "settings/SettingsHelpers.h"
#include "settings/StoreSettings.h"
#include "storage/save/ResourcePairs.h"

namespace wf::settings {

class BackpackSettings;

class BackpackDescriptor {
public:
    // Tells whether a mission is completed (the save answers it).
    using MissionCompleted = std::function<bool(const std::string& missionId)>;

    const std::string& Id() const { return _id; }
    ItemRarity Rarity() const { return _rarity; }
    int CapacityBonus() const { return _capacityBonus; }
    bool KnownFromStart() const { return _knownFromStart; }
    const std::string& MissionLock() const { return _missionLock; }
    // The store product that sells it.
    const std::string& Iap() const { return _iap; }
    const storage::ResourceIntPair& Price() const { return _price; }

    // A product, a video, the ad rotation of the section, or a price that is not empty.
    bool IsAvailableForPurchase(const BackpackSettings& section) const;
    bool PurchasableFromStart(const BackpackSettings& section) const {
        return _knownFromStart && IsAvailableForPurchase(section);
    }
    bool FromADsRotation(const BackpackSettings& section) const;
    bool AvailableForVideo(const BackpackSettings& section) const {
        return _availableForVideo || FromADsRotation(section);
    }
    // A mission lock that the save does not mark completed.
    bool IsMissionLocked(const MissionCompleted& isMissionCompleted) const;
    // The lower-cased id with "_name_key", prefixed by "bag_" unless the id starts with "bag_".
    std::string NameKey() const;

private:
    std::string _id;
    ItemRarity _rarity = ItemRarity::Common;
    int _capacityBonus = 0;
    bool _knownFromStart = false;
    std::string _missionLock;
    std::string _iap;
    bool _availableForVideo = false;
    storage::ResourceIntPair _price;

    WF_SERIALIZABLE(BackpackDescriptor, WF_FIELD(_id), WF_FIELD(_rarity), WF_FIELD(_capacityBonus),
                    WF_FIELD(_knownFromStart), WF_FIELD(_missionLock), WF_FIELD(_iap),
                    WF_FIELD(_availableForVideo), WF_FIELD(_price))
};

struct BagLevelExtendedCapacity {
    int _level = 0;
    int _capacity = 0;

    WF_SERIALIZABLE(BagLevelExtendedCapacity, WF_FIELD(_level), WF_FIELD(_capacity))
};

class BackpackSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(BackpackSettings);

    // The place of a backpack that the collection order does not list.
    static constexpr int UnlistedOrder = 2147483647;

    bool IsCollectionEnabled() const { return _isCollectionEnabled; }
    bool UseRarityColorsForOwned() const { return _useRarityColorsForOwned; }
    const std::vector<BackpackDescriptor>& Backpacks() const { return _backpacks; }
    const std::string& DefaultBackpack() const { return _defaultBackpack; }
    const std::vector<std::string>& CollectionOrder() const { return _collectionOrder; }
    // Seconds.
    int OfferTime() const { return _offerTime; }
    int CooldownTime() const { return _cooldownTime; }
    const std::vector<BagLevelExtendedCapacity>& ExtendedCapacityLevels() const {
        return _extendedCapacityLevels;
    }
    const std::vector<std::string>& AdsOrder() const { return _adsOrder; }

    // The backpacks sorted (stably) by their place in the collection order, unlisted ones last.
    std::vector<const BackpackDescriptor*> Descriptors() const;
    // The id's index in the collection order, or UnlistedOrder.
    int GetBackpackOrder(std::string_view id) const;
    const BackpackDescriptor* GetDescriptor(std::string_view id) const;
    bool CantBeOwned(std::string_view id) const;
    // The capacity of the last entry (in list order) whose level is at most the level; 0 without one.
    int GetExtendedCapacityStep(int level) const;
    // The atlas's sprite named by the id; none without an atlas.
    std::optional<AtlasSprite> GetIcon(std::string_view id) const;
    // The rotation's entry after the current one (wrapping); its first entry for an unlisted id; empty
    // for an empty rotation.
    std::string GetNextOfferAfter(std::string_view current) const;

    // The icon atlas, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    bool _isCollectionEnabled = false;
    bool _useRarityColorsForOwned = true;
    std::vector<BackpackDescriptor> _backpacks;
    std::string _defaultBackpack;
    std::vector<std::string> _cantBeOwned;
    // The asset key of the icon atlas (designer data only).
    std::string _iconsAtlas;
    std::vector<std::string> _collectionOrder;
    int _offerTime = 60;
    int _cooldownTime = 120;
    std::vector<BagLevelExtendedCapacity> _extendedCapacityLevels;
    std::vector<std::string> _adsOrder;

    WF_SERIALIZABLE_OUT_OF_LINE(BackpackSettings)
};

struct PetDescriptor {
    CharacterPetType _type = CharacterPetType::Pig;
    float _speed = 5.0f;

    WF_SERIALIZABLE(PetDescriptor, WF_FIELD(_type), WF_FIELD(_speed))
};

// A pet type forced on the spawn point of that id.
struct PetOverride {
    int _id = 0;
    CharacterPetType _type = CharacterPetType::Pig;

    WF_SERIALIZABLE(PetOverride, WF_FIELD(_id), WF_FIELD(_type))
};

// A pet icon (designer data only; an asset key).
struct PetContentDescriptor {
    CharacterPetType _type = CharacterPetType::Pig;
    std::string _icon;

    WF_SERIALIZABLE(PetContentDescriptor, WF_FIELD(_type), WF_FIELD(_icon))
};

class PetSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(PetSettings);

    // The pet offer of a subscriber lasts a year.
    static constexpr float SubscriberPetOfferTime = 31536000.0f;

    bool UseFirstPetForFree() const { return _useFirstPetForFree; }
    bool IsPetAtBattleZoneEnabled() const { return _isPetAtBattleZoneEnabled; }
    bool IsPetAtHomeZoneEnabled() const { return _isPetAtHomeZoneEnabled; }
    bool IsPetAtArenaZoneEnabled() const { return _isPetAtArenaZoneEnabled; }
    bool IsPetAtHUBZoneEnabled() const { return _isPetAtHUBZoneEnabled; }
    float SlowdownPetNearEnemyRadius() const { return _slowdownPetNearEnemyRadius; }
    const std::vector<CharacterPetType>& CharacterPetOrder() const { return _characterPetOrder; }
    bool CanSwitchActivePet() const { return _canSwitchActivePet; }
    const std::vector<PetDescriptor>& PetDescriptors() const { return _petDescriptors; }
    float PetInCaveSpeed() const { return _petInCaveSpeed; }
    const std::vector<PetOverride>& PetOverrides() const { return _petOverrides; }

    // A year with any subscription, else the section's seconds.
    float PetOfferTime(bool hasAnySubscription) const {
        return hasAnySubscription ? SubscriberPetOfferTime : _petOfferTime;
    }
    // 0 with any subscription, else the section's seconds.
    float PetCooldownTime(bool hasAnySubscription) const {
        return hasAnySubscription ? 0.0f : _petCooldownTime;
    }
    const PetContentDescriptor* GetPetContentDescriptor(CharacterPetType type) const;
    // None: the hero's own speed; a recorded pet outside a battle zone (or with no level running): its
    // speed; otherwise the in-cave speed. inBattleZone: a level runs and it is a battle zone.
    float GetPetSpeed(CharacterPetType type, bool inBattleZone, const PlayerCharacterDescriptor& hero) const;
    // The type of the first override of the spawn point id; the given type without one.
    CharacterPetType GetPetOverride(CharacterPetType type, int id) const;

    // The pet icons, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    std::vector<PetContentDescriptor> _petContentDescriptors;
    float _petOfferTime = 60.0f;
    float _petCooldownTime = 120.0f;
    bool _useFirstPetForFree = true;
    bool _isPetAtBattleZoneEnabled = false;
    bool _isPetAtHomeZoneEnabled = false;
    bool _isPetAtArenaZoneEnabled = false;
    bool _isPetAtHUBZoneEnabled = false;
    float _slowdownPetNearEnemyRadius = 0.0f;
    std::vector<CharacterPetType> _characterPetOrder;
    bool _canSwitchActivePet = true;
    std::vector<PetDescriptor> _petDescriptors;
    float _petInCaveSpeed = 10.0f;
    std::vector<PetOverride> _petOverrides;

    WF_SERIALIZABLE_OUT_OF_LINE(PetSettings)
};

class HealingSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(HealingSettings);

    // The chance that a killed enemy also drops a health pickup.
    float HeahthResourceSpawnChance() const { return _heahthResourceSpawnChance; }
    // The share of the hero's full health a health pickup restores.
    float HeahthResourceHealValue() const { return _heahthResourceHealValue; }
    // Seconds before a fountain heals.
    float HealingFountainTimer() const { return _healingFountainTimer; }
    bool HealingFountainForVideo() const { return _healingFountainForVideo; }
    bool FirstHealingFountainForFree() const { return _firstHealingFountainForFree; }

private:
    float _heahthResourceSpawnChance = 0.05f;
    float _heahthResourceHealValue = 0.25f;
    float _healingFountainTimer = 2.0f;
    bool _healingFountainForVideo = false;
    bool _firstHealingFountainForFree = true;

    WF_SERIALIZABLE_OUT_OF_LINE(HealingSettings)
};

// A probability from 0 to 1.
class BaseSpawnChance {
public:
    virtual ~BaseSpawnChance() = default;
    // liveDropBoost: the current Drop boost of the gameplay data while the game is playing, none
    // otherwise. The base chance ignores it.
    virtual float Chance(std::optional<float> liveDropBoost) const {
        (void)liveDropBoost;
        return _chance;
    }
    float BaseChance() const { return _chance; }

protected:
    float _chance = 0.0f;

    WF_SERIALIZABLE(BaseSpawnChance, WF_FIELD(_chance))
};

class ResourceSpawnChance : public BaseSpawnChance {
public:
    ResourceType Type() const { return _type; }
    // The chance times the live drop boost, except for Money and while the game is not playing.
    float Chance(std::optional<float> liveDropBoost) const override;

private:
    ResourceType _type = ResourceType::Money;

    WF_SERIALIZABLE_DERIVED(ResourceSpawnChance, BaseSpawnChance, WF_FIELD(_type))
};

class ResourceChestSpawnPreset : public BaseSpawnChance {
public:
    ResourceType Type() const { return _type; }
    // A uniform integer from the least to the most, both included.
    int GetAmount() const;

private:
    ResourceType _type = ResourceType::Money;
    int _minValue = 0;
    int _maxValue = 0;

    WF_SERIALIZABLE_DERIVED(ResourceChestSpawnPreset, BaseSpawnChance, WF_FIELD(_type), WF_FIELD(_minValue),
                            WF_FIELD(_maxValue))
};

class ResourceSpawnAmount {
public:
    ResourceType GetResourceType() const { return _resourceType; }
    // A uniform integer from the least to the most, both included.
    int GetAmount() const;

private:
    ResourceType _resourceType = ResourceType::Money;
    int _minValue = 0;
    int _maxValue = 0;

    WF_SERIALIZABLE(ResourceSpawnAmount, WF_FIELD(_resourceType), WF_FIELD(_minValue), WF_FIELD(_maxValue))
};

class ResourceDropChance : public lark::IRandomWeighted {
public:
    static ResourceDropChance Create(ResourceType type, float weight) {
        ResourceDropChance chance;
        chance._type = type;
        chance._weight = weight;
        return chance;
    }
    ResourceType Type() const { return _type; }
    float Weight() const override { return _weight; }

private:
    ResourceType _type = ResourceType::Money;
    float _weight = 0.0f;

    WF_SERIALIZABLE(ResourceDropChance, WF_FIELD(_type), WF_FIELD(_weight))
};

class ZoneSetting {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ZoneSetting);

    // Seconds.
    float HoleRespawnTime() const { return _holeRespawnTime; }
    float ResourceSpawnPointRespawnTime() const { return _resourceSpawnPointRespawnTime; }
    float BigTreeRespawnTime() const { return _bigTreeRespawnTime; }
    float SurfaceEnemyRespawnTime() const { return _surfaceEnemyRespawnTime; }
    float AnimalRespawnTime() const { return _animalRespawnTime; }
    // The equipment item the first fossil hole gives; random drops never give it.
    const std::string& FirstInventoryItemToSpawn() const { return _firstInventoryItemToSpawn; }
    const std::vector<ResourceSpawnChance>& HoleSpawnChances() const { return _holeSpawnChances; }
    float FossilHoleSpawnChance() const { return _fossilHoleSpawnChance; }
    const std::vector<ResourceDropChance>& StartResourceHoleDropChances() const {
        return _startResourceHoleDropChances;
    }
    const std::vector<ResourceType>& FirstFossils() const { return _firstFossils; }
    const std::vector<ResourceSpawnChance>& EnemyResourceSpawnChances() const {
        return _enemyResourceSpawnChances;
    }
    const std::vector<ResourceSpawnChance>& EnemyResourceEmitterSpawnChances() const {
        return _enemyResourceEmitterSpawnChances;
    }
    const std::vector<ResourceSpawnChance>& ShellSpawnChances() const { return _shellSpawnChances; }
    const std::vector<ResourceSpawnAmount>& HoleSpawnAmounts() const { return _holeSpawnAmounts; }
    // A fossil hole drops one amount of every hole amount instead of one random entry.
    bool AllSpawnAmounts() const { return _allHoleSpawnAmounts; }
    const std::vector<ResourceSpawnAmount>& EnemyDropSpawnAmounts() const { return _enemyDropSpawnAmounts; }
    const std::vector<ResourceSpawnAmount>& BossDropSpawnAmounts() const { return _bossDropSpawnAmounts; }
    const std::vector<ResourceSpawnAmount>& BossChestDropSpawnAmounts() const {
        return _bossChestDropSpawnAmounts;
    }
    const std::vector<ResourceChestSpawnPreset>& ResourceChestSpawnPresets() const {
        return _resourceChestSpawnPresets;
    }
    bool ResourceChestsAlwaysActive() const { return _resourceChestsAlwaysActive; }
    bool EnemyResourceEmittersAlwaysActive() const { return _enemyResourceEmittersAlwaysActive; }
    float EquipmentDropChance() const { return _equipmentDropChance; }

private:
    float _holeRespawnTime = 0.0f;
    float _resourceSpawnPointRespawnTime = 0.0f;
    float _bigTreeRespawnTime = 0.0f;
    float _surfaceEnemyRespawnTime = 0.0f;
    float _animalRespawnTime = 0.0f;
    std::string _firstInventoryItemToSpawn;
    std::vector<ResourceSpawnChance> _holeSpawnChances;
    float _fossilHoleSpawnChance = 0.5f;
    std::vector<ResourceDropChance> _startResourceHoleDropChances;
    std::vector<ResourceType> _firstFossils;
    std::vector<ResourceSpawnChance> _enemyResourceSpawnChances;
    std::vector<ResourceSpawnChance> _enemyResourceEmitterSpawnChances;
    std::vector<ResourceSpawnChance> _shellSpawnChances;
    std::vector<ResourceSpawnAmount> _holeSpawnAmounts;
    bool _allHoleSpawnAmounts = false;
    std::vector<ResourceSpawnAmount> _enemyDropSpawnAmounts;
    std::vector<ResourceSpawnAmount> _bossDropSpawnAmounts;
    std::vector<ResourceSpawnAmount> _bossChestDropSpawnAmounts;
    std::vector<ResourceChestSpawnPreset> _resourceChestSpawnPresets;
    bool _resourceChestsAlwaysActive = false;
    bool _enemyResourceEmittersAlwaysActive = false;
    float _equipmentDropChance = 0.025f;

    WF_SERIALIZABLE_OUT_OF_LINE(ZoneSetting)
};

}  // namespace wf::settings
