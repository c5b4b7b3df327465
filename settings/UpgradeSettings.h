#pragma once
// The upgradable properties of the game (section "_upgradeSettings" of GameSettings): per upgrade type a
// content record (icon, boost icon, name key, locking mission; designer data only) and economy records
// (levels, values and prices per level; the remote configuration may replace them), the tuning of the
// upgrade screen, and the cache of live upgrade descriptors that join both records with the save's level.
//
// Icons are asset keys: a headless build has no sprites, so an icon read returns its key.

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"

namespace wf::settings {

class UpgradeDescriptor;

// Extra upgrade types listed on some islands.
class IslandUpgradeTypesList {
public:
    // The name "DistantIslands" marks the list used for every distant island.
    static constexpr std::string_view DistantIslandsName = "DistantIslands";

    const std::vector<std::string>& IslandNames() const { return _islandNames; }
    void SetIslandNames(std::vector<std::string> value) { _islandNames = std::move(value); }
    const std::vector<settings::UpgradeType>& Types() const { return _types; }
    void SetTypes(std::vector<settings::UpgradeType> value) { _types = std::move(value); }

private:
    std::vector<std::string> _islandNames;
    std::vector<settings::UpgradeType> _types;

    WF_SERIALIZABLE(IslandUpgradeTypesList, WF_FIELD(_islandNames), WF_FIELD(_types))
};

// What an upgrade looks like; made in the editor only, never a key of the remote configuration.
class UpgradeContentDescriptor {
public:
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    const std::string& Icon() const { return _icon; }
    const std::string& BoostIcon() const { return _boostIcon; }
    const std::string& NameKey() const { return _nameKey; }
    // The mission that must be completed (or be the current one) before the upgrade can be bought; empty
    // for none.
    const std::string& MissionLock() const { return _missionLock; }

private:
    settings::UpgradeType _upgradeType = settings::UpgradeType::PlayerPower;
    std::string _icon;
    std::string _boostIcon;
    std::string _nameKey;
    std::string _missionLock;

    WF_SERIALIZABLE(UpgradeContentDescriptor, WF_FIELD(_upgradeType), WF_FIELD(_icon), WF_FIELD(_boostIcon),
                    WF_FIELD(_nameKey), WF_FIELD(_missionLock))
};

// Levels, values and prices of an upgrade type for some owners (ids), or for any owner (no ids).
class UpgradeEconomyDescriptor {
public:
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    const std::vector<std::string>& Ids() const { return _ids; }
    int InitialLevel() const { return _initialLevel; }
    int MaxLevel() const { return _maxLevel; }
    const std::vector<float>& Values() const { return _values; }
    const std::vector<ResourceSet>& Prices() const { return _prices; }

    // The value of a level (entry 0 is level 1): 0 for a level below 1 or no values; past the table the
    // last step is added per level when there are 3 values or more, else the last value stays. Rounded to
    // 2 decimals, halves to even.
    float GetValue(int level) const;
    // The price of a level, the index clamped into the table; a new Money price of 0 without prices.
    ResourceSet GetPrice(int level) const;

    // Whether the record serves that id: an empty id is served by a record without ids, any other id by
    // a record that lists it.
    bool MatchesId(std::string_view id) const;

private:
    settings::UpgradeType _upgradeType = settings::UpgradeType::PlayerPower;
    std::vector<std::string> _ids;
    int _initialLevel = 0;
    int _maxLevel = std::numeric_limits<int>::max();
    std::vector<float> _values;
    std::vector<ResourceSet> _prices;

    WF_SERIALIZABLE(UpgradeEconomyDescriptor, WF_FIELD(_upgradeType), WF_FIELD(_ids), WF_FIELD(_initialLevel),
                    WF_FIELD(_maxLevel), WF_FIELD(_values), WF_FIELD(_prices))
};

// A formula-driven value progression (settings vocabulary; no rule of the game reads it).
class UpgradeProgressionDescriptor {
public:
    float InitialValue() const { return _initialValue; }
    float MaxValue() const { return _maxValue; }
    float ValueToAdd() const { return _valueToAdd; }
    float ValueToMul() const { return _valueToMul; }
    const std::vector<float>& FixedSequence() const { return _fixedSequence; }

    // 0 below level 1. Else the initial value plus the first level - 1 entries of the fixed sequence (its
    // last entry repeating), times _valueToMul^(level - 1) when that is above 1; without a sequence the
    // power, then _valueToAdd × (level - 1) when positive. Rounded to 2 decimals, capped at _maxValue.
    float GetValue(int level) const;

private:
    float _initialValue = 0.0f;
    float _maxValue = 2147483648.0f;
    float _valueToAdd = 0.0f;
    float _valueToMul = 0.0f;
    std::vector<float> _fixedSequence;

    WF_SERIALIZABLE(UpgradeProgressionDescriptor, WF_FIELD(_initialValue), WF_FIELD(_maxValue),
                    WF_FIELD(_valueToAdd), WF_FIELD(_valueToMul), WF_FIELD(_fixedSequence))
};

// A formula-driven Money price with a sequence of fixed prices at regular levels (settings vocabulary).
class SpecialPriceUpgradeProgressionDescriptor {
public:
    bool Active() const { return _active; }

    // The fixed price at levels offset, offset + step, … (index clamped to the last entry); else the
    // formula value as Money, truncated to a multiple of 10 and capped at _maxValue.
    ResourceSet GetValue(int level) const;

private:
    bool _active = false;
    float _initialValue = 0.0f;
    int _maxValue = std::numeric_limits<int>::max();
    float _valueToAdd = 0.0f;
    float _valueToMul = 0.0f;
    int _priceCapSequenceOffset = 0;
    int _priceCapSequenceStep = 0;
    std::vector<ResourceSet> _priceCapSequence;

    WF_SERIALIZABLE(SpecialPriceUpgradeProgressionDescriptor, WF_FIELD(_active), WF_FIELD(_initialValue),
                    WF_FIELD(_maxValue), WF_FIELD(_valueToAdd), WF_FIELD(_valueToMul),
                    WF_FIELD(_priceCapSequenceOffset), WF_FIELD(_priceCapSequenceStep),
                    WF_FIELD(_priceCapSequence))
};

// A list of prices (settings vocabulary).
class UpgradePriceDescriptor {
public:
    static UpgradePriceDescriptor Create() { return UpgradePriceDescriptor(); }
    const std::vector<ResourceSet>& Price() const { return _price; }

private:
    std::vector<ResourceSet> _price;

    WF_SERIALIZABLE(UpgradePriceDescriptor, WF_FIELD(_price))
};

// The live upgradable property of one upgrade type and owner id.
class IUpgradeDescriptor {
public:
    virtual ~IUpgradeDescriptor() = default;

    // Raised when this upgrade was applied (a level added or the upgrade unlocked) and by the re-apply
    // after a remote configuration or a cloud save; readers re-read the level, value and price then.
    virtual Event<>& UpgradeApplied() = 0;
    virtual settings::UpgradeType UpgradeType() const = 0;
    virtual const std::string& Icon() const = 0;
    virtual const std::string& BoostIcon() const = 0;
    virtual const std::string& NameKey() const = 0;
    virtual int InitialLevel() const = 0;
    // The save's level of the type, read every time.
    virtual int CurrentLevel() const = 0;
    virtual int MaxLevel() const = 0;
    virtual ResourceSet GetNextLevelPrice() const = 0;
    virtual float GetCurrentLevelValue() const = 0;
    virtual float GetValue(int level) const = 0;
    virtual bool IsLockedByMission() const = 0;
    // Re-subscribes to the current save and re-binds the records.
    virtual void UpdateDescriptors() = 0;
    // Raises UpgradeApplied.
    virtual void ApplyDescriptors() = 0;
    virtual ResourceSet GetPrice(int level) const = 0;
};

class UpgradeSettings {
public:
    // A copy, or an assignment, takes the designer values only: the live descriptors stay with the
    // section that made them (they point back at it), so a copy starts with none.
    UpgradeSettings();
    ~UpgradeSettings();
    UpgradeSettings(const UpgradeSettings&) = default;
    UpgradeSettings& operator=(const UpgradeSettings&) = default;

    static constexpr const char* NotFoundFormat = "Upgrade settings for {0} was not found!";

    // ---- plain reads ----
    bool UpgradesForVideoEnable() const { return _upgradesForVideoEnable; }
    int UpgradesForVideoMax() const { return _upgradesForVideoMax; }
    int UpgradeScreenMoneyAmount() const { return _upgradeScreenMoneyAmount; }
    int UpgradeScreenMoneyAmountMax() const { return _upgradeScreenMoneyAmountMax; }
    int UpgradeScreenMoneyTime() const { return _upgradeScreenMoneyTime; }
    bool UpgradeScreenMoneyUseProgression() const { return _upgradeScreenMoneyUseProgression; }
    int UpgradeScreenMoneyProgressionStep() const { return _upgradeScreenMoneyProgressionStep; }
    int UpgradeScreenMoneyProgressionPeriod() const { return _upgradeScreenMoneyProgressionPeriod; }
    bool NewFactoryUpgradeMode() const { return _newFactoryUpgradeMode; }
    bool FactoryAsTargetForUpgradeMission() const { return _factoryAsTargetForUpgradeMission; }
    const std::vector<settings::UpgradeType>& UpgradeScreenTypes() const { return _upgradeScreenTypes; }
    const std::vector<settings::UpgradeType>& UpgradeFactoryTypes() const { return _upgradeFactoryTypes; }
    const std::vector<settings::UpgradeType>& IslandDefaultUpgradeTypes() const {
        return _islandDefaultUpgradeTypes;
    }
    const std::vector<IslandUpgradeTypesList>& IslandUpgradeTypes() const { return _islandUpgradeTypes; }
    const std::vector<UpgradeContentDescriptor>& UpgradeContentDescriptors() const {
        return _designer._upgradeContentDescriptors;
    }
    const std::vector<UpgradeEconomyDescriptor>& UpgradeEconomyDescriptors() const {
        return _upgradeEconomyDescriptors;
    }
    const std::vector<UpgradeEconomyDescriptor>& GetUpgradeEconomyDescriptors() const {
        return _upgradeEconomyDescriptors;
    }
    const std::vector<UpgradeEconomyDescriptor>& UpgradeEconomyOverrideDescriptors() const {
        return _upgradeEconomyOverrideDescriptors;
    }

    // The timed rewarded money of the upgrade screen after that many claims: the amount plus one step per
    // completed period of claims; the plain amount for a period below 1 (or a negative claim count).
    int UpgradeScreenMoneyProgressiveAmount(int claims) const;

    // ---- lookups ----

    // The upgrade screen's types on an island: the factory list for a blank name; else the island
    // defaults, the island's own list (or the distant islands' list), the factory types of the island's
    // upgrade controls, each once, only types with a content record, in content-record order.
    std::vector<settings::UpgradeType> GetUpgradeTypes(std::string_view islandName) const;
    // The first index of the type in the upgrade screen's order, -1 when absent.
    int UpgradeTypePosition(settings::UpgradeType upgradeType) const;
    // The override for the id (with useOverride), else the base record for the id, else the type's base
    // record without ids; null when none.
    const UpgradeEconomyDescriptor* GetUpgradeEconomyDescriptor(settings::UpgradeType upgradeType,
                                                                std::string_view id, bool useOverride) const;
    const UpgradeContentDescriptor* GetUpgradeContentDescriptor(settings::UpgradeType upgradeType) const;
    // The live descriptor of the type and id (exact, case-sensitive; "" for the type-wide one), made and
    // cached for the process on first use; never null.
    IUpgradeDescriptor& GetUpgradeDescriptor(settings::UpgradeType upgradeType, std::string_view id);

    // Re-binds every cached descriptor to the current records and save, then raises its UpgradeApplied.
    // A failure of one descriptor is logged and the pass goes on.
    void ReapplyUpgradeDescriptorInstances();

    // The designer-only members (the content records), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<UpgradeContentDescriptor> _upgradeContentDescriptors;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_upgradeContentDescriptors))
    };

    bool _upgradesForVideoEnable = false;
    int _upgradesForVideoMax = 500;
    int _upgradeScreenMoneyAmount = 100;
    int _upgradeScreenMoneyAmountMax = 1000000;
    int _upgradeScreenMoneyTime = 60;
    bool _upgradeScreenMoneyUseProgression = true;
    int _upgradeScreenMoneyProgressionStep = 10;
    int _upgradeScreenMoneyProgressionPeriod = 10;
    bool _newFactoryUpgradeMode = false;
    bool _factoryAsTargetForUpgradeMission = true;
    std::vector<settings::UpgradeType> _upgradeScreenTypes;
    std::vector<settings::UpgradeType> _upgradeFactoryTypes;
    std::vector<settings::UpgradeType> _islandDefaultUpgradeTypes;
    std::vector<IslandUpgradeTypesList> _islandUpgradeTypes;
    DesignerFields _designer;
    std::vector<UpgradeEconomyDescriptor> _upgradeEconomyDescriptors;
    std::vector<UpgradeEconomyDescriptor> _upgradeEconomyOverrideDescriptors;
    // The live descriptors of one section; entries are never removed, and never copied or moved to
    // another section.
    class DescriptorCache {
    public:
        using ById = std::map<std::string, std::unique_ptr<UpgradeDescriptor>, std::less<>>;

        DescriptorCache();
        DescriptorCache(const DescriptorCache&);
        DescriptorCache& operator=(const DescriptorCache&) { return *this; }
        ~DescriptorCache();

        std::map<settings::UpgradeType, ById> byType;
    };
    DescriptorCache _upgradeDescriptorInstances;

    WF_SERIALIZABLE_OUT_OF_LINE(UpgradeSettings)
};

}  // namespace wf::settings
