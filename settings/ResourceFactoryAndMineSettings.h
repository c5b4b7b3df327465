#pragma once
// The production buildings of the economy (section "_resourceFactoryAndMineSettings" of GameSettings):
// the rate of every mine and processing factory, the gem mines' level tables in versioned presets with
// the migrations between them, the gem mines' time skip and its price curve, their storages, and the
// factories sold as products. Also the grade record of the mine library views, which no section holds.
//
// Images are asset keys: a headless build has no sprites, so an image read returns its key.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Reader.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "settings/SettingsHelpers.h"

namespace wf::settings {

// The rate of one produced resource. Processing factories consume _fromCount inputs per output.
class ResourceMineSettings {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    // One unit every 60 / rate seconds.
    float ResourcesPerMinute() const { return _resourcesPerMinute; }
    // As stored; readers count a value below 1 as 1.
    int FromCount() const { return _fromCount; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    float _resourcesPerMinute = 60.0f;
    int _fromCount = 2;

    WF_SERIALIZABLE(ResourceMineSettings, WF_FIELD(_resourceType), WF_FIELD(_resourcesPerMinute),
                    WF_FIELD(_fromCount))
};

// One level of a level table: its value (production amount, cycle time or capacity; cycle times fall
// with the level) and the price of reaching it. Shared with the trade port's ship tables.
class SpecialMineUpgradeSettings {
public:
    SpecialMineUpgradeSettings() = default;
    SpecialMineUpgradeSettings(float value, ResourceSet price) : _value(value), _price(price) {}

    float Value() const { return _value; }
    const ResourceSet& Price() const { return _price; }

    bool operator==(const SpecialMineUpgradeSettings&) const = default;

private:
    float _value = 0.0f;
    ResourceSet _price;

    WF_SERIALIZABLE(SpecialMineUpgradeSettings, WF_FIELD(_value), WF_FIELD(_price))
};

// The entry at the level index clamped into the table; an empty table gives a level of value 0 and a
// price of 0 Money, and is logged once through the table's report. tableName names the table in the log.
SpecialMineUpgradeSettings GetValueAtClampedLevel(const std::vector<SpecialMineUpgradeSettings>& table,
                                                  int level, std::string_view tableName,
                                                  const EmptyTableReport& report);

// The three level tables of one gem mine (by its gem); entry 0 is level index 0.
class SpecialMineSettings {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    const std::vector<SpecialMineUpgradeSettings>& ProductionLevels() const { return _productionLevels; }
    const std::vector<SpecialMineUpgradeSettings>& SpeedLevels() const { return _speedLevels; }
    const std::vector<SpecialMineUpgradeSettings>& CapacityLevels() const { return _capacityLevels; }

    // The level clamped into its table (a very large level gives the top one).
    SpecialMineUpgradeSettings GetProductionSettings(int level) const;
    SpecialMineUpgradeSettings GetSpeedSettings(int level) const;
    SpecialMineUpgradeSettings GetCapacitySettings(int level) const;

    // The equivalent level of a level from another table: the first entry whose value is at least (speed:
    // at most) the value of s; 0 when none qualifies.
    int GetProductionLevelIndex(const SpecialMineUpgradeSettings& s) const;
    int GetSpeedLevelIndex(const SpecialMineUpgradeSettings& s) const;
    int GetCapacityLevelIndex(const SpecialMineUpgradeSettings& s) const;

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    std::vector<SpecialMineUpgradeSettings> _productionLevels;
    std::vector<SpecialMineUpgradeSettings> _speedLevels;
    std::vector<SpecialMineUpgradeSettings> _capacityLevels;
    EmptyTableReport _emptyProduction;
    EmptyTableReport _emptySpeed;
    EmptyTableReport _emptyCapacity;

    WF_SERIALIZABLE(SpecialMineSettings, WF_FIELD(_resourceType), WF_FIELD(_productionLevels),
                    WF_FIELD(_speedLevels), WF_FIELD(_capacityLevels))
};

// The gem mine tables that serve saves of gem-mine data versions up to _maxVersion.
class SpecialMineSettingsPreset {
public:
    int MaxVersion() const { return _maxVersion; }
    const std::vector<SpecialMineSettings>& Settings() const { return _settings; }
    // The first tables of the gem, or null.
    const SpecialMineSettings* GetSpecialMineSettings(settings::ResourceType type) const;

private:
    int _maxVersion = 0;
    std::vector<SpecialMineSettings> _settings;

    WF_SERIALIZABLE(SpecialMineSettingsPreset, WF_FIELD(_maxVersion), WF_FIELD(_settings))
};

// A move of saved gem mine levels from the presets of the versions _minVersion .. _maxVersion (both
// included) to the preset of _targetVersion; the save records _id once done.
class SpecialMineSettingsMigration {
public:
    const std::string& Id() const { return _id; }
    int MinVersion() const { return _minVersion; }
    int MaxVersion() const { return _maxVersion; }
    int TargetVersion() const { return _targetVersion; }

private:
    std::string _id;
    int _minVersion = 0;
    int _maxVersion = 0;
    int _targetVersion = 0;

    WF_SERIALIZABLE(SpecialMineSettingsMigration, WF_FIELD(_id), WF_FIELD(_minVersion), WF_FIELD(_maxVersion),
                    WF_FIELD(_targetVersion))
};

// The upgrade icon of a gem mine (designer data only).
class SpecialMineContent {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    const std::string& MineUpgradeIcon() const { return _mineUpgradeIcon; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    std::string _mineUpgradeIcon;

    WF_SERIALIZABLE(SpecialMineContent, WF_FIELD(_resourceType), WF_FIELD(_mineUpgradeIcon))
};

// The storage that receives a gem mine's output.
class ResourceMineDescriptor {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    const std::string& StorageId() const { return _storageId; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    std::string _storageId;

    WF_SERIALIZABLE(ResourceMineDescriptor, WF_FIELD(_resourceType), WF_FIELD(_storageId))
};

// How one gem mine's time skip is sold: minutes per purchase, its currency and the price weights.
class MineTimeSkipPreset {
public:
    settings::ResourceType MineType() const { return _mineType; }
    int SkipMinutes() const { return _skipMinutes; }
    // Kept in the data; no rule reads it.
    float PricePerMinute() const { return _pricePerMinute; }
    settings::ResourceType ResourceType() const { return _resourceType; }
    float X() const { return _x; }
    float Y() const { return _y; }

    // remainingTime / maxTime × (((production + capacity) / (maxProduction + maxCapacity)) × x + y) ×
    // skipPrice in single precision, rounded halves to even. A maximum time or a maximum sum of 0 or less
    // cannot be priced: it is logged and the skip costs skipPrice.
    int GetPricePerMinute(float production, float capacity, float remainingTime, float maxProduction,
                          float maxCapacity, float maxTime, int skipPrice) const;
    // The gem price of skipping that many minutes: piecewise linear over the seconds, 1 up to a minute,
    // 210 at an hour, 270 at eight hours, 400 at twelve hours and 100 more per seven days; 0 for 0.
    static int SkipPrice(float timeInMinutes);

private:
    settings::ResourceType _mineType = settings::ResourceType::Money;
    int _skipMinutes = 0;
    float _pricePerMinute = 0.0f;
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    float _x = 0.0f;
    float _y = 0.0f;

    WF_SERIALIZABLE(MineTimeSkipPreset, WF_FIELD(_mineType), WF_FIELD(_skipMinutes),
                    WF_FIELD(_pricePerMinute), WF_FIELD(_resourceType), WF_FIELD(_x), WF_FIELD(_y))
};

class MinesTimeSkipSettings {
public:
    const std::vector<settings::MineTimeSkipPreset>& MineTimeSkipPreset() const {
        return _mineTimeSkipPreset;
    }
    // The first preset of the gem mine, or null.
    const settings::MineTimeSkipPreset* GetPresetFor(settings::ResourceType resourceType) const;

private:
    std::vector<settings::MineTimeSkipPreset> _mineTimeSkipPreset;

    WF_SERIALIZABLE(MinesTimeSkipSettings, WF_FIELD(_mineTimeSkipPreset))
};

// A factory sold as a product, perhaps with VIP or through a store product.
class DedicatedFactoryDescriptor {
public:
    const std::string& ProductId() const { return _productId; }
    // The factory's receiver in the scene (the key keeps its spelling).
    const std::string& RecieverId() const { return _recieverId; }
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    bool IsVip() const { return isVip; }
    const std::string& IapProductId() const { return _iapProductId; }
    bool IsIAP() const { return !_iapProductId.empty(); }
    // The product id in lower case followed by "_key".
    std::string NameKey() const;

private:
    std::string _productId;
    std::string _recieverId;
    settings::UpgradeType _upgradeType = settings::UpgradeType::PlayerPower;
    bool isVip = false;
    std::string _iapProductId;

    WF_SERIALIZABLE(DedicatedFactoryDescriptor, WF_FIELD(_productId), WF_FIELD(_recieverId),
                    WF_FIELD(_upgradeType), WF_FIELD(isVip), WF_FIELD(_iapProductId))
};

// The icon of a dedicated factory (designer data only).
class DedicatedFactoryContentDescriptor {
public:
    const std::string& ProductId() const { return _productId; }
    const std::string& Icon() const { return _icon; }

private:
    std::string _productId;
    std::string _icon;

    WF_SERIALIZABLE(DedicatedFactoryContentDescriptor, WF_FIELD(_productId), WF_FIELD(_icon))
};

enum class GradeType : std::int32_t { None = 0, IncreaseSpeed = 1, IncreaseMining = 2, UnlockMining = 3 };
WF_ENUM_NAMES(GradeType, None, IncreaseSpeed, IncreaseMining, UnlockMining)

// A grade of a mine shown and bought in the mine library views (held by those views).
class ResourceMineGradeSettings {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    const ResourceSet& Price() const { return _price; }
    GradeType Type() const { return _gradeType; }
    float Value() const { return _gradeValue; }
    int Level() const { return _gradeLevel; }
    const std::string& GradeValueDescription() const { return _gradeValueDescription; }
    const std::string& GradeDescriptionKey() const { return _gradeDescriptionKey; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    ResourceSet _price;
    GradeType _gradeType = GradeType::None;
    float _gradeValue = 0.0f;
    int _gradeLevel = 0;
    std::string _gradeValueDescription;
    std::string _gradeDescriptionKey;

    WF_SERIALIZABLE(ResourceMineGradeSettings, WF_FIELD(_resourceType), WF_FIELD(_price),
                    WF_FIELD(_gradeType), WF_FIELD(_gradeValue), WF_FIELD(_gradeLevel),
                    WF_FIELD(_gradeValueDescription), WF_FIELD(_gradeDescriptionKey))
};

class ResourceFactoryAndMineSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceFactoryAndMineSettings);

    // The current level of an upgrade type's type-wide live descriptor (GetUpgradeDescriptor(type, "")).
    using UpgradeLevel = std::function<int(settings::UpgradeType)>;

    const std::vector<ResourceMineSettings>& GetResourceMineSettings() const { return _resourceMineSettings; }
    bool UseOldSettingsForOldUsers() const { return _useOldSettingsForOldUsers; }
    bool CanSkipGemsMineTime() const { return _canSkipGemsMineTime; }
    settings::ResourceType SkipGemsMineTimeMinuteCurrency() const { return _skipGemsMineTimeMinuteCurrency; }
    float SkipGemsMineTimeMinuteCost() const { return _skipGemsMineTimeMinuteCost; }
    // The stored cap; the largest int for a value below 1.
    int SkipGemsMineTimeMinuteCostCap() const {
        return _skipGemsMineTimeMinuteCostCap < 1 ? std::numeric_limits<int>::max()
                                                  : _skipGemsMineTimeMinuteCostCap;
    }
    const std::vector<SpecialMineSettingsPreset>& SpecialMineSettingsPresets() const {
        return _specialMineSettingsPresets;
    }
    const std::vector<SpecialMineSettingsMigration>& SpecialMineSettingsMigrations() const {
        return _specialMineSettingsMigrations;
    }
    const std::vector<SpecialMineContent>& SpecialMineContents() const {
        return _designer._specialMineContent;
    }
    const std::vector<ResourceMineDescriptor>& SpecialMineFactories() const { return _specialMineFactories; }
    const MinesTimeSkipSettings& SpecialMineTimeSkipSettings() const { return _specialMineTimeSkipSettings; }
    const std::vector<DedicatedFactoryDescriptor>& DedicatedFactories() const { return _dedicatedFactories; }
    const std::vector<DedicatedFactoryContentDescriptor>& DedicatedFactoryContents() const {
        return _designer._dedicatedFactoryContent;
    }

    // ---- lookups ----
    const ResourceMineSettings* GetResourceMineSettings(settings::ResourceType resourceType) const;
    // The newest preset (the last); null without presets (logged once, not on every read).
    const SpecialMineSettingsPreset* GetActualSpecialMineSettingsPreset() const;
    // The first preset whose maximum version is at least the version, else the newest; null without
    // presets (logged once).
    const SpecialMineSettingsPreset* GetSpecialMineSettingsPreset(int version) const;
    // The gem's tables in the preset of the save's gem-mine data version when old users keep their
    // settings, else in the newest preset; null when absent.
    const SpecialMineSettings* GetSpecialMineSettings(settings::ResourceType type,
                                                      int specialMineDataVersion) const;
    const SpecialMineContent* GetSpecialMineContent(settings::ResourceType type) const;
    // Only the four gems are mined: Sapphire, Emerald, Ruby and Crystal, each while its mines' upgrade
    // (type 78 minus the gem's value) is above level 0.
    static bool IsResourceMineUnlocked(settings::ResourceType resourceType, const UpgradeLevel& upgradeLevel);
    // The icon of the first content record of that product id (exact), or null.
    const std::string* GetDedicatedFactoryIcon(std::string_view productId) const;

    // The designer-only members (the icon records), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<SpecialMineContent> _specialMineContent;
        std::vector<DedicatedFactoryContentDescriptor> _dedicatedFactoryContent;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_specialMineContent), WF_FIELD(_dedicatedFactoryContent))
    };

    std::vector<ResourceMineSettings> _resourceMineSettings;
    bool _useOldSettingsForOldUsers = false;
    bool _canSkipGemsMineTime = false;
    settings::ResourceType _skipGemsMineTimeMinuteCurrency = settings::ResourceType::Gold;
    float _skipGemsMineTimeMinuteCost = 1.0f;
    int _skipGemsMineTimeMinuteCostCap = 0;
    std::vector<SpecialMineSettingsPreset> _specialMineSettingsPresets;
    EmptyTableReport _emptyPresets;
    std::vector<SpecialMineSettingsMigration> _specialMineSettingsMigrations;
    std::vector<ResourceMineDescriptor> _specialMineFactories;
    MinesTimeSkipSettings _specialMineTimeSkipSettings;
    std::vector<DedicatedFactoryDescriptor> _dedicatedFactories;
    DesignerFields _designer;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceFactoryAndMineSettings)
};

}  // namespace wf::settings
