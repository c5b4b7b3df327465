#pragma once
// The world's offers that are not store products (section "_offerSettings" of GameSettings): timed offers
// and boosts placed in the world, the drop chance of each offer kind and the money or resource chest whose
// content grows with the chests taken; and the resource offers (section "_resourceOfferSettings"): a
// resource offered when the player lacks it, and resource packs, both growing with the offer level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

enum class OfferResourceType : std::int32_t { Tool = 0, Gold = 1, Chest = 2, HomeProductChest = 3 };
WF_ENUM_NAMES(OfferResourceType, Tool, Gold, Chest, HomeProductChest)

class OfferDropChance {
public:
    static constexpr std::string_view TitleProp = "_offerType";

    OfferResourceType OfferType() const { return _offerType; }
    int Chance() const { return _chance; }

private:
    OfferResourceType _offerType = OfferResourceType::Tool;
    int _chance = 5;

    WF_SERIALIZABLE(OfferDropChance, WF_FIELD(_offerType), WF_FIELD(_chance))
};

// The content of the money or resource chest from a step of chests taken on.
class ChestResourceSet {
public:
    // A set from step 0 on.
    static ChestResourceSet Create(ResourceType type, int amount, int xFactor) {
        ChestResourceSet set;
        set._set = ResourceSet::Create(type, amount);
        set._xFactor = xFactor;
        return set;
    }
    int Step() const { return _step; }
    // The stored multiplier; below 2 the content is never multiplied, so it reads 1.
    int XFactor() const { return _xFactor < 2 ? 1 : _xFactor; }
    ResourceType Type() const { return _set.Type(); }
    int Count() const { return _set.Count(); }

private:
    int _step = 0;
    int _xFactor = 0;
    ResourceSet _set;

    WF_SERIALIZABLE(ChestResourceSet, WF_FIELD(_step), WF_FIELD(_xFactor), WF_FIELD(_set))
};

class OfferSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(OfferSettings);

    const std::vector<OfferDropChance>& OfferDropChances() const { return _offerDropChances; }
    const std::string& OffersAfterMission() const { return _offersAfterMission; }
    float OfferTime() const { return _offerTime; }
    float BoostTime() const { return _boostTime; }
    float BoostCooldownTime() const { return _boostCooldownTime; }
    float ChestCooldownTime() const { return _chestCooldownTime; }
    int ChestMoneyAmount() const { return _chestMoneyAmount; }
    int ChestMoneyXFactor() const { return _chestMoneyXFactor; }
    const std::vector<ChestResourceSet>& ChestResourceSets() const { return _chestResourceSets; }
    int ChestMoneyXPeriod() const { return _chestMoneyXPeriod; }
    float ResourceDownScale() const { return _resourceDownScale; }
    bool DisableStaticOffers() const { return _disableStaticOffers; }
    bool SaveActiveOfferTime() const { return _saveActiveOfferTime; }
    bool SaveBoostActivityTime() const { return _saveBoostActivityTime; }
    bool SaveBoostCooldownTime() const { return _saveBoostCooldownTime; }

    // The chance of the first entry of the kind; 0 without one.
    int GetOfferDropChance(OfferResourceType offerType) const;
    // The last set in list order whose step is at most the step; without one, a new money chest made of
    // the settings' amount and multiplier.
    ChestResourceSet GetChestResourceSet(int step) const;

private:
    std::vector<OfferDropChance> _offerDropChances;
    std::string _offersAfterMission;
    float _offerTime = 60;
    float _boostTime = 60;
    float _boostCooldownTime = 120;
    float _chestCooldownTime = 120;
    int _chestMoneyAmount = 50;
    int _chestMoneyXFactor = 3;
    std::vector<ChestResourceSet> _chestResourceSets;
    int _chestMoneyXPeriod = 3;
    float _resourceDownScale = 0.8f;
    bool _disableStaticOffers = false;
    bool _saveActiveOfferTime = false;
    bool _saveBoostActivityTime = false;
    bool _saveBoostCooldownTime = true;

    WF_SERIALIZABLE_OUT_OF_LINE(OfferSettings)
};

// The amount of an offer at a level: the first level + 1 amounts added up, the last one repeating past the
// end of the list; 0 below level 0 or without amounts.
int OfferAmountAtLevel(const std::vector<int>& amounts, int level);

class ResourceOfferConfig {
public:
    static constexpr std::string_view TitleProp = "_type";

    ResourceType Type() const { return _type; }
    // The blocker count of the type at which its offer becomes available.
    int ResourceOfferAvailableAfterAmount() const { return _resourceOfferAvailableAfterAmount; }
    // Seconds since the type's last offer before the next one.
    int ResourceOfferTime() const { return _resourceOfferTime; }
    int GetResourceOfferAmount(int level) const { return OfferAmountAtLevel(_resourceOfferAmount, level); }

private:
    ResourceType _type = ResourceType::None;
    std::vector<int> _resourceOfferAmount;
    int _resourceOfferAvailableAfterAmount = 10;
    int _resourceOfferTime = 60;

    WF_SERIALIZABLE(ResourceOfferConfig, WF_FIELD(_type), WF_FIELD(_resourceOfferAmount),
                    WF_FIELD(_resourceOfferAvailableAfterAmount), WF_FIELD(_resourceOfferTime))
};

class ResourcePackOfferConfig {
public:
    static constexpr std::string_view TitleProp = "_type";

    ResourceType Type() const { return _type; }
    int GetResourceOfferAmount(int level) const { return OfferAmountAtLevel(_resourceOfferAmount, level); }

private:
    ResourceType _type = ResourceType::None;
    std::vector<int> _resourceOfferAmount;

    WF_SERIALIZABLE(ResourcePackOfferConfig, WF_FIELD(_type), WF_FIELD(_resourceOfferAmount))
};

// The designer keys keep their original spellings ("Congifs", "Disalble"): saved designer data uses them.
class ResourceOfferSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceOfferSettings);

    bool ResourceOfferEnabled() const { return _resourceOfferEnabled; }
    const std::vector<ResourceOfferConfig>& ResourceOfferConfigs() const { return _resourceOfferCongifs; }
    bool ResourcePackOfferEnabled() const { return _resourcePackOfferEnabled; }
    int ResourcePackOfferCooldown() const { return _resourcePackOfferCooldown; }
    const std::vector<ResourceType>& ResourcePackOfferDisalbleTypes() const {
        return _resourcePackOfferDisalbleTypes;
    }
    const std::vector<std::string>& ResourcePackOfferDisabled() const { return _resourcePackOfferDisabled; }
    bool ShowResourceCollectTip() const { return _showResourceCollectTip; }
    const std::vector<ResourcePackOfferConfig>& ResourcePackOfferConfigs() const {
        return _resourcePackOfferCongifs;
    }
    const std::vector<ResourceType>& ResourceOfferWithSpecialUnlock() const {
        return _resourceOfferWithSpecialUnlock;
    }

    // The first config of the type, or null.
    const ResourceOfferConfig* GetResourceOfferConfig(ResourceType type) const;
    const ResourcePackOfferConfig* GetResourcePackOfferConfig(ResourceType type) const;

private:
    bool _resourceOfferEnabled = true;
    std::vector<ResourceOfferConfig> _resourceOfferCongifs;
    bool _resourcePackOfferEnabled = true;
    int _resourcePackOfferCooldown = 60;
    std::vector<ResourceType> _resourcePackOfferDisalbleTypes;
    std::vector<std::string> _resourcePackOfferDisabled;
    bool _showResourceCollectTip = true;
    std::vector<ResourcePackOfferConfig> _resourcePackOfferCongifs;
    std::vector<ResourceType> _resourceOfferWithSpecialUnlock;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceOfferSettings)
};

}  // namespace wf::settings
