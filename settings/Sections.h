#pragma once
// The sections of GameSettings whose records belong to later work. Each is declared here so that the
// settings object has every section from the start: most are empty records (the designer data and the
// remote configuration may hold their keys, which are skipped until the record lists them); a few carry
// the members that the settings object's own lookups and the remote configuration's examples read,
// under their exact keys and with their constructors' defaults.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/EquipmentRecords.h"
#include "settings/FarmSettings.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/InventorySettings.h"
#include "settings/LevelSettings.h"
#include "settings/MonumentSettings.h"
#include "settings/PassSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceCollectorSettings.h"
#include "settings/ResourceEmitterParameters.h"
#include "settings/ResourceExchangerSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/ResourceSet.h"
#include "settings/ResourceViewSettings.h"
#include "settings/StoreSettings.h"
#include "settings/TradePortSettings.h"
#include "settings/UpgradeSettings.h"
#include "settings/VezoderuSettings.h"
#include "settings/XPSettings.h"

namespace wf::settings {

// The hero ("_playerCharacterSettings"): the revive rules per dungeon type index (0 outside a raid,
// 1 in a raid, 2 in a hero raid).
class PlayerCharacterSettings {
public:
    const std::vector<bool>& AllowRevive() const { return _allowRevive; }
    const std::vector<bool>& ReviveAdsButtonEnabled() const { return _reviveAdsButtonEnabled; }
    // Seconds the revive offer stays.
    const std::vector<float>& ReviveTimer() const { return _reviveTimer; }
    const std::vector<bool>& ReviveResourceButtonEnabled() const { return _reviveResourceButtonEnabled; }
    const std::vector<ResourceSet>& ReviveResourceButtonPrice() const { return _reviveResourceButtonPrice; }
    // The first weapon with that item id; null when none.
    const WeaponDescriptor* GetWeaponDescriptor(std::string_view id) const {
        for (const WeaponDescriptor& weapon : _weaponDescriptors)
            if (weapon.ID() == id) return &weapon;
        return nullptr;
    }

private:
    std::vector<bool> _allowRevive;
    std::vector<bool> _reviveAdsButtonEnabled;
    std::vector<float> _reviveTimer;
    std::vector<bool> _reviveResourceButtonEnabled;
    std::vector<ResourceSet> _reviveResourceButtonPrice;
    std::vector<WeaponDescriptor> _weaponDescriptors;

    WF_SERIALIZABLE(PlayerCharacterSettings, WF_MEMBER("_weaponDescriptors", _weaponDescriptors),
                    WF_MEMBER("_allowRevive", _allowRevive),
                    WF_MEMBER("_reviveAdsButtonEnabled", _reviveAdsButtonEnabled),
                    WF_MEMBER("_reviveTimer", _reviveTimer),
                    WF_MEMBER("_reviveResourceButtonEnabled", _reviveResourceButtonEnabled),
                    WF_MEMBER("_reviveResourceButtonPrice", _reviveResourceButtonPrice))
};

// Caves, arenas and raids ("_arenaSettings").
class ArenaSettings {
public:
    // Enemy waves per chunk in a special raid.
    int SpecialRaidWaweCount() const { return _specialRaidWaweCount; }
    const std::vector<SphereChanceData>& GetSphereRebornData() const { return _sphereRebornData; }
    const std::vector<SphereChanceData>& GetSphereDropData() const { return _sphereDropData; }
    // The demo list's entry at index modulo its length; None for an empty list.
    AbilityAttackType GetAbilityDemo(int index) const {
        if (_abilityDemoList.empty()) return AbilityAttackType::None;
        const int count = static_cast<int>(_abilityDemoList.size());
        return _abilityDemoList[static_cast<std::size_t>(((index % count) + count) % count)];
    }
    // The weapon equipped by default in arenas.
    const std::string& DefaultArenaWeapon() const { return _defaultWeapon; }

private:
    int _specialRaidWaweCount = 3;
    std::vector<SphereChanceData> _sphereRebornData;
    std::vector<SphereChanceData> _sphereDropData;
    std::vector<AbilityAttackType> _abilityDemoList;
    std::string _defaultWeapon = "steel_sword_new";

    WF_SERIALIZABLE(ArenaSettings, WF_MEMBER("_specialRaidWaweCount", _specialRaidWaweCount),
                    WF_MEMBER("_sphereRebornData", _sphereRebornData),
                    WF_MEMBER("_sphereDropData", _sphereDropData),
                    WF_MEMBER("_abilityDemoList", _abilityDemoList),
                    WF_MEMBER("_defaultWeapon", _defaultWeapon))
};

struct RemoteOffersSettings {
    WF_SERIALIZABLE(RemoteOffersSettings)
};

struct NoAdsScreenSettings {
    WF_SERIALIZABLE(NoAdsScreenSettings)
};

struct GameEventsSettings {
    WF_SERIALIZABLE(GameEventsSettings)
};

struct ResourceOfferSettings {
    WF_SERIALIZABLE(ResourceOfferSettings)
};

// The backpack section: the default backpack, those never owned, the order of the video offers and the
// extra bag capacity of the video capacity bonus.
class BackpackSettings {
public:
    const std::string& DefaultBackpack() const { return _defaultBackpack; }
    const std::vector<std::string>& AdsOrder() const { return _adsOrder; }
    bool CantBeOwned(std::string_view id) const {
        for (const std::string& entry : _cantBeOwned)
            if (entry == id) return true;
        return false;
    }
    // The capacity of the last entry whose level is at most the level; 0 when none.
    int GetExtendedCapacityStep(int level) const {
        int capacity = 0;
        for (const BagLevelExtendedCapacity& entry : _extendedCapacityLevels)
            if (entry._level <= level) capacity = entry._capacity;
        return capacity;
    }
    // The id after current in the video-offer order, wrapping; the first when current is not listed (none
    // when the order is empty).
    std::string GetNextOfferAfter(std::string_view current) const {
        if (_adsOrder.empty()) return {};
        for (std::size_t i = 0; i < _adsOrder.size(); ++i)
            if (_adsOrder[i] == current) return _adsOrder[(i + 1) % _adsOrder.size()];
        return _adsOrder.front();
    }

private:
    std::string _defaultBackpack;
    std::vector<std::string> _cantBeOwned;
    std::vector<BagLevelExtendedCapacity> _extendedCapacityLevels;
    std::vector<std::string> _adsOrder;

    WF_SERIALIZABLE(BackpackSettings, WF_MEMBER("_defaultBackpack", _defaultBackpack),
                    WF_MEMBER("_cantBeOwned", _cantBeOwned),
                    WF_MEMBER("_extendedCapacityLevels", _extendedCapacityLevels),
                    WF_MEMBER("_adsOrder", _adsOrder))
};

struct WardrobeSettings {
    WF_SERIALIZABLE(WardrobeSettings)
};

struct BuildingsViewSettings {
    WF_SERIALIZABLE(BuildingsViewSettings)
};

// The world's offers: so far only the chest content by step.
class OfferSettings {
public:
    // The last set whose step is at most the step; without one, the money chest of the settings.
    ChestResourceSet GetChestResourceSet(int step) const {
        const ChestResourceSet* found = nullptr;
        for (const ChestResourceSet& set : _chestResourceSets)
            if (set.Step() <= step) found = &set;
        return found ? *found
                     : ChestResourceSet::Create(ResourceType::Money, _chestMoneyAmount, _chestMoneyXFactor);
    }

private:
    int _chestMoneyAmount = 50;
    int _chestMoneyXFactor = 3;
    std::vector<ChestResourceSet> _chestResourceSets;

    WF_SERIALIZABLE(OfferSettings, WF_MEMBER("_chestMoneyAmount", _chestMoneyAmount),
                    WF_MEMBER("_chestMoneyXFactor", _chestMoneyXFactor),
                    WF_MEMBER("_chestResourceSets", _chestResourceSets))
};

// The pets: so far only the order in which they are offered.
class PetSettings {
public:
    const std::vector<CharacterPetType>& CharacterPetOrder() const { return _characterPetOrder; }

private:
    std::vector<CharacterPetType> _characterPetOrder;

    WF_SERIALIZABLE(PetSettings, WF_MEMBER("_characterPetOrder", _characterPetOrder))
};

struct ZoneSetting {
    WF_SERIALIZABLE(ZoneSetting)
};

struct HealingSettings {
    WF_SERIALIZABLE(HealingSettings)
};

struct AnimalSettings {
    WF_SERIALIZABLE(AnimalSettings)
};

struct EnemySettings {
    WF_SERIALIZABLE(EnemySettings)
};

struct HomeSettings {
    WF_SERIALIZABLE(HomeSettings)
};

struct MailSettings {
    WF_SERIALIZABLE(MailSettings)
};

struct MineMiniGameSettings {
    WF_SERIALIZABLE(MineMiniGameSettings)
};

}  // namespace wf::settings
