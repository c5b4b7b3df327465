#pragma once
// The live game events of the designer data ("_gameEventsSettings"): the global switch and the events, each
// with its yearly date window, its drop rules, store products, chests, bundles, pass and the conversion of
// left-over event resources into the completion reward. Every JSON key is the field's name; the remote
// configuration replaces the lists whole and merges the records. The records are read-only at run time
// except for the indexes built on first use.
//
// The calendar places an event's anchor in the year of the time being tested, so a window never crosses
// the change of year: the part before 1 January or after 31 December of a window does not count. All times
// are the trusted clock's UTC date-times.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/MathSerializers.h"
#include "settings/GameEventEnums.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "settings/StoreSettings.h"

namespace wf::settings {

enum class GameEventProductColorScheme : std::int32_t { Purple = 0, Blue = 1, Orange = 2, Green = 3 };
WF_ENUM_NAMES(GameEventProductColorScheme, Purple, Blue, Orange, Green)

enum class GameEventPassProductColorScheme : std::int32_t { Yellow = 0, Green = 1, Blue = 2 };
WF_ENUM_NAMES(GameEventPassProductColorScheme, Yellow, Green, Blue)

// A pair of integers under the keys "x" and "y" (a range of units, a card size).
struct GameEventIntPair {
    int x = 0;
    int y = 0;

    bool operator==(const GameEventIntPair&) const = default;

    WF_SERIALIZABLE(GameEventIntPair, WF_FIELD(x), WF_FIELD(y))
};

// A moment of the year (as an anchor) or an amount of time to add (as an offset; any field may be
// negative).
class CertainDateTime {
public:
    CertainDateTime() = default;
    CertainDateTime(int hour, int minute, int second, int day, int month) {
        Initialize(hour, minute, second, day, month);
    }

    // Copies the hour, minute, second, day and month of the date.
    void Initialize(DateTime dateTime);
    void Initialize(int hour, int minute, int second, int day, int month);
    std::shared_ptr<CertainDateTime> Clone() const { return std::make_shared<CertainDateTime>(*this); }

    // The record's moment in the year of `time`. Throws std::out_of_range when that date does not exist
    // (29 February in a common year, a month or day out of range).
    DateTime GetDateTime(DateTime time) const;
    // The date-time plus the months (the day clamped to the resulting month), days, hours, minutes and
    // seconds, in this order.
    DateTime GetRelativeDateTime(DateTime dateTime) const;

    int Hour() const { return _hour; }
    int Minute() const { return _minute; }
    int Second() const { return _second; }
    int Day() const { return _day; }
    int Month() const { return _month; }

    bool operator==(const CertainDateTime&) const = default;

private:
    int _hour = 0;
    int _minute = 0;
    int _second = 0;
    int _day = 0;
    int _month = 0;

    WF_SERIALIZABLE(CertainDateTime, WF_FIELD(_hour), WF_FIELD(_minute), WF_FIELD(_second), WF_FIELD(_day),
                    WF_FIELD(_month))
};

// The chance multiplier from a fraction of the daily drop cap on.
struct GameEventResourceDropRateMultiplier {
    float normalizedDropCap = 0;
    float dropRateMultiplier = 0;

    WF_SERIALIZABLE(GameEventResourceDropRateMultiplier, WF_FIELD(normalizedDropCap),
                    WF_FIELD(dropRateMultiplier))
};

class GameEventResourceOverridePossibility {
public:
    const std::vector<ResourceType>& ResourceTypes() const { return _resourceTypes; }
    float Possibility() const { return _possibility; }

private:
    std::vector<ResourceType> _resourceTypes;
    float _possibility = 0;

    WF_SERIALIZABLE(GameEventResourceOverridePossibility, WF_FIELD(_resourceTypes), WF_FIELD(_possibility))
};

class GameEventResourceEnemiesPossibility {
public:
    const std::vector<AIEnemyClass>& Enemies() const { return _enemies; }
    float Possibility() const { return _possibility; }

private:
    std::vector<AIEnemyClass> _enemies;
    float _possibility = 0;

    WF_SERIALIZABLE(GameEventResourceEnemiesPossibility, WF_FIELD(_enemies), WF_FIELD(_possibility))
};

// When and how much of an event resource one play action drops.
class GameEventResourceCondition {
public:
    GameEventResourceSource ResourceSource() const { return _resourceSource; }
    const std::vector<GameEventResourceOverridePossibility>& OverriddenResourceTypes() const {
        return _overriddenResourceTypes;
    }
    const std::vector<ResourceType>& ReplacedResourceTypes() const { return _replacedResourceTypes; }
    float Possibility() const { return _possibility; }
    // Units dropped: x the least, y the most, both included.
    const GameEventIntPair& Count() const { return _count; }
    float Cooldown() const { return _cooldown; }
    const std::vector<GameEventResourceEnemiesPossibility>& EnemyPossibilities() const {
        return _enemyPossibilities;
    }

private:
    GameEventResourceSource _resourceSource = GameEventResourceSource::None;
    std::vector<GameEventResourceOverridePossibility> _overriddenResourceTypes;
    std::vector<ResourceType> _replacedResourceTypes;
    float _possibility = 0;
    GameEventIntPair _count{1, 1};
    float _cooldown = 0;
    std::vector<GameEventResourceEnemiesPossibility> _enemyPossibilities;

    WF_SERIALIZABLE(GameEventResourceCondition, WF_FIELD(_resourceSource), WF_FIELD(_overriddenResourceTypes),
                    WF_FIELD(_replacedResourceTypes), WF_FIELD(_possibility), WF_FIELD(_count),
                    WF_FIELD(_cooldown), WF_FIELD(_enemyPossibilities))
};

class GameEventResource {
public:
    ResourceType Type() const { return _resourceType; }
    int Tier() const { return _resourceTier; }
    const std::vector<GameEventResourceCondition>& Conditions() const { return _conditions; }

private:
    ResourceType _resourceType = ResourceType::Money;
    int _resourceTier = 0;
    std::vector<GameEventResourceCondition> _conditions;

    WF_SERIALIZABLE(GameEventResource, WF_FIELD(_resourceType), WF_FIELD(_resourceTier),
                    WF_FIELD(_conditions))
};

// One reward line of an event product, bundle or pass product.
class GameEventProductReward {
public:
    GameEventProductReward() = default;
    GameEventProductReward(settings::RewardType rewardType, ResourceType resourceType, std::string id,
                           int amount)
        : _rewardType(rewardType), _resourceType(resourceType), _id(std::move(id)), _amount(amount) {}

    settings::RewardType RewardType() const { return _rewardType; }
    ResourceType Resource() const { return _resourceType; }
    const std::string& ID() const { return _id; }
    int Amount() const { return _amount; }

    bool operator==(const GameEventProductReward&) const = default;

private:
    settings::RewardType _rewardType = settings::RewardType::Resource;
    ResourceType _resourceType = ResourceType::Money;
    std::string _id;
    int _amount = 0;

    WF_SERIALIZABLE(GameEventProductReward, WF_FIELD(_rewardType), WF_FIELD(_resourceType), WF_FIELD(_id),
                    WF_FIELD(_amount))
};

// What the event store, bundle and pass cards read of a product.
class IGameEventProduct {
public:
    virtual ~IGameEventProduct() = default;
    virtual const std::vector<GameEventProductReward>& Rewards() const = 0;
    virtual WardrobeCharacterType ContentCharacter() const = 0;
    virtual const std::string& ContentCharacterPose() const = 0;
};

// A product of the event store.
class GameEventProduct final : public IGameEventProduct {
public:
    const std::vector<GameEventProductReward>& Rewards() const override { return _rewards; }
    WardrobeCharacterType ContentCharacter() const override { return _contentCharacter; }
    const std::string& ContentCharacterPose() const override { return _contentCharacterPose; }

    bool IsEnabled() const { return _isEnabled; }
    const std::string& ID() const { return _id; }
    const std::string& NameKey() const { return _nameKey; }
    // How many times it can be bought; a count of 1 holds across the event's yearly occurrences.
    int Count() const { return _count; }
    const std::vector<ResourcePrice>& Prices() const { return _prices; }
    const GameEventIntPair& StoreItemSize() const { return _storeItemSize; }
    GameEventProductColorScheme ColorScheme() const { return _colorScheme; }

private:
    bool _isEnabled = true;
    std::string _id;
    std::string _nameKey;
    int _count = 1;
    std::vector<GameEventProductReward> _rewards;
    std::vector<ResourcePrice> _prices;
    WardrobeCharacterType _contentCharacter = WardrobeCharacterType::None;
    std::string _contentCharacterPose;
    GameEventIntPair _storeItemSize;
    GameEventProductColorScheme _colorScheme = GameEventProductColorScheme::Purple;

    WF_SERIALIZABLE(GameEventProduct, WF_FIELD(_isEnabled), WF_FIELD(_id), WF_FIELD(_nameKey),
                    WF_FIELD(_count), WF_FIELD(_rewards), WF_FIELD(_prices), WF_FIELD(_contentCharacter),
                    WF_FIELD(_contentCharacterPose), WF_FIELD(_storeItemSize), WF_FIELD(_colorScheme))
};

class GameEventBundleSettings {
public:
    const std::string& ID() const { return _id; }
    bool OneTime() const { return _oneTime; }
    // Purchases allowed between two daily resets when not one-time; below 0: no limit.
    int PurchasesCount() const { return _purchasesCount; }
    const std::string& Iap() const { return _iap; }
    bool AvailableForVideo() const { return _availableForVideo; }
    bool IsDiscountAvailable() const { return _isDiscountAvailable; }
    int DiscountValue() const { return _discountValue; }
    const std::vector<GameEventProductReward>& Rewards() const { return _rewards; }

private:
    std::string _id;
    bool _oneTime = false;
    int _purchasesCount = 0;
    std::string _iap;
    bool _availableForVideo = false;
    bool _isDiscountAvailable = false;
    int _discountValue = 0;
    std::vector<GameEventProductReward> _rewards;

    WF_SERIALIZABLE(GameEventBundleSettings, WF_FIELD(_id), WF_FIELD(_oneTime), WF_FIELD(_purchasesCount),
                    WF_FIELD(_iap), WF_FIELD(_availableForVideo), WF_FIELD(_isDiscountAvailable),
                    WF_FIELD(_discountValue), WF_FIELD(_rewards))
};

class GameEventPassProduct final : public IGameEventProduct {
public:
    const std::vector<GameEventProductReward>& Rewards() const override { return _rewards; }
    WardrobeCharacterType ContentCharacter() const override { return _contentCharacter; }
    const std::string& ContentCharacterPose() const override { return _contentCharacterPose; }
    GameEventPassProductColorScheme ColorScheme() const { return _colorScheme; }

private:
    std::vector<GameEventProductReward> _rewards;
    GameEventPassProductColorScheme _colorScheme = GameEventPassProductColorScheme::Yellow;
    WardrobeCharacterType _contentCharacter = WardrobeCharacterType::None;
    std::string _contentCharacterPose;

    WF_SERIALIZABLE(GameEventPassProduct, WF_FIELD(_rewards), WF_FIELD(_colorScheme),
                    WF_FIELD(_contentCharacter), WF_FIELD(_contentCharacterPose))
};

// The products of one pass level.
class GameEventPassProductsSet {
public:
    const std::vector<GameEventPassProduct>& Products() const { return _products; }
    // The product at the index clamped into the list; null for an empty list.
    const GameEventPassProduct* GetProduct(int index) const;

private:
    std::vector<GameEventPassProduct> _products;

    WF_SERIALIZABLE(GameEventPassProductsSet, WF_FIELD(_products))
};

class GameEventPassSettings {
public:
    int PassStartLevelPoints() const { return _passStartLevelPoints; }
    const std::vector<int>& PassLevelPoints() const { return _passLevelPoints; }
    const std::vector<GameEventPassProductsSet>& ProductsSets() const { return _productsSets; }

private:
    int _passStartLevelPoints = 0;
    std::vector<int> _passLevelPoints;
    std::vector<GameEventPassProductsSet> _productsSets;

    WF_SERIALIZABLE(GameEventPassSettings, WF_FIELD(_passStartLevelPoints), WF_FIELD(_passLevelPoints),
                    WF_FIELD(_productsSets))
};

struct GameEventRewardChestItem {
    ResourceType _resource = ResourceType::Money;
    int _amount = 0;

    WF_SERIALIZABLE(GameEventRewardChestItem, WF_FIELD(_resource), WF_FIELD(_amount))
};

class GameEventRewardChest {
public:
    const std::string& ID() const { return _id; }
    const settings::RewardChest& RewardChest() const { return _rewardChest; }
    const std::vector<GameEventRewardChestItem>& PredefinedRewards() const { return _predefinedRewards; }
    // The set content by type, in list order; a type listed again keeps its first amount.
    std::map<ResourceType, int> GetPredefinedRewards() const;

private:
    std::string _id;
    settings::RewardChest _rewardChest;
    std::vector<GameEventRewardChestItem> _predefinedRewards;

    WF_SERIALIZABLE(GameEventRewardChest, WF_FIELD(_id), WF_FIELD(_rewardChest), WF_FIELD(_predefinedRewards))
};

// Converts the held amount of one resource type into part of the completion reward.
struct ResourceConvertSettings {
    ResourceType resourceType = ResourceType::Money;
    float a = -0.0036f;
    float b = 25.6f;
    float c = 8.5f;
    int valueCap = 3300;

    // The value capped at valueCap, then c + b·x + a·x² in single precision, floored.
    int GetConvertedValue(int value) const;

    WF_SERIALIZABLE(ResourceConvertSettings, WF_FIELD(resourceType), WF_FIELD(a), WF_FIELD(b), WF_FIELD(c),
                    WF_FIELD(valueCap))
};

class GameEventResourcesConvertSettings {
public:
    ResourceType ResultType() const { return _resultType; }
    const std::vector<ResourceConvertSettings>& ConvertSettings() const { return _convertSettings; }

private:
    ResourceType _resultType = ResourceType::Money;
    std::vector<ResourceConvertSettings> _convertSettings;

    WF_SERIALIZABLE(GameEventResourcesConvertSettings, WF_FIELD(_resultType), WF_FIELD(_convertSettings))
};

// One event. A clone (the developer override of its dates) has its own anchor and start and end offsets
// and shares everything else with the record it was cloned from; so the lists, the pass, the conversion
// and the download offset are held through shared pointers (null: the record has none; a list without
// one reads as empty).
class GameEventSettings {
public:
    const std::string& ID() const { return _id; }
    const std::string& LockMissionId() const { return _lockMissionId; }
    const CertainDateTime* EventDateTime() const { return _eventDateTime.get(); }
    const CertainDateTime* StartEventOffsetDateTime() const { return _startEventOffsetDateTime.get(); }
    const CertainDateTime* EndEventOffsetDateTime() const { return _endEventOffsetDateTime.get(); }
    const CertainDateTime* StartDownloadEventContentOffsetDateTime() const {
        return _startDownloadEventContentOffsetDateTime.get();
    }
    GameEventScreenType ScreenType() const { return _screenType; }
    bool IsContentNotRequired() const { return _isContentNotRequired; }
    bool IsEventStoreNotRequired() const { return _isEventStoreNotRequired; }
    bool IsEventRewardNotRequired() const { return _isEventRewardNotRequired; }
    float DropCooldown() const { return _dropCooldown; }
    int DropCap() const { return _dropCap; }
    const std::vector<GameEventResourceDropRateMultiplier>& DropRateMultipliers() const;
    const CertainDateTime* DropCapRefreshTime() const { return _dropCapRefreshTime.get(); }
    const std::vector<GameEventResource>& EventResources() const;
    const std::vector<GameEventProduct>& EventProducts() const;
    const std::vector<GameEventRewardChest>& EventChests() const;
    const std::vector<GameEventBundleSettings>& Bundles() const;
    const GameEventPassSettings* PassSettings() const { return _passSettings.get(); }
    const GameEventResourcesConvertSettings* EventConvertSettings() const {
        return _eventConvertSettings.get();
    }
    bool IsEnvironmentPropsEnabled() const { return _isEnvironmentPropsEnabled; }

    // The window for a test time: the anchor in the year of `time`, its start and end offsets from the
    // anchor, and the content download offset from the start. Each throws std::out_of_range for an anchor
    // that does not exist in that year, and std::logic_error for an event without its dates.
    DateTime GetStartEventDateTime(DateTime time) const;
    DateTime GetEndEventDateTime(DateTime time) const;
    DateTime GetStartEventContentDownloadDateTime(DateTime time) const;
    // start <= time < end (the download start for the content). An event whose window cannot be built for
    // the year is logged and reads as outside it, so the other events are still evaluated.
    bool IsActive(DateTime time) const;
    bool IsReadyToDownloadContent(DateTime time) const;
    // The next daily reset: the refresh time of day on the date of `time`, or of the next day once the
    // time of day (whole seconds) is past it.
    DateTime GetRefreshDropDateTime(DateTime time) const;
    // The multiplier of the highest threshold (a fraction of the daily cap) that the amount collected today
    // reaches; 1 below every threshold.
    float GetDropRateMultiplier(int collectedResourcesCount) const;

    // A copy with its own anchor and start and end offsets.
    GameEventSettings Clone() const;
    void SetEventDateTime(std::shared_ptr<CertainDateTime> value) { _eventDateTime = std::move(value); }
    void SetStartEventOffsetDateTime(std::shared_ptr<CertainDateTime> value) {
        _startEventOffsetDateTime = std::move(value);
    }
    void SetEndEventOffsetDateTime(std::shared_ptr<CertainDateTime> value) {
        _endEventOffsetDateTime = std::move(value);
    }

    // The shared parts, for a caller that asks whether two records share them.
    const void* SharedEventResources() const { return _eventResources.get(); }
    const void* SharedEventProducts() const { return _eventProducts.get(); }
    const void* SharedPassSettings() const { return _passSettings.get(); }
    const void* SharedEventConvertSettings() const { return _eventConvertSettings.get(); }

private:
    std::string _id;
    std::string _lockMissionId;
    std::shared_ptr<CertainDateTime> _eventDateTime;
    std::shared_ptr<CertainDateTime> _startEventOffsetDateTime;
    std::shared_ptr<CertainDateTime> _endEventOffsetDateTime;
    std::shared_ptr<CertainDateTime> _startDownloadEventContentOffsetDateTime;
    GameEventScreenType _screenType = GameEventScreenType::Full;
    bool _isContentNotRequired = false;
    bool _isEventStoreNotRequired = false;
    bool _isEventRewardNotRequired = false;
    float _dropCooldown = 0;
    int _dropCap = 0;
    std::shared_ptr<std::vector<GameEventResourceDropRateMultiplier>> _dropRateMultipliers;
    std::shared_ptr<CertainDateTime> _dropCapRefreshTime;
    std::shared_ptr<std::vector<GameEventResource>> _eventResources;
    std::shared_ptr<std::vector<GameEventProduct>> _eventProducts;
    std::shared_ptr<std::vector<GameEventRewardChest>> _eventChests;
    std::shared_ptr<std::vector<GameEventBundleSettings>> _bundles;
    std::shared_ptr<GameEventPassSettings> _passSettings;
    std::shared_ptr<GameEventResourcesConvertSettings> _eventConvertSettings;
    bool _isEnvironmentPropsEnabled = false;

    WF_SERIALIZABLE(GameEventSettings, WF_FIELD(_id), WF_FIELD(_lockMissionId), WF_FIELD(_eventDateTime),
                    WF_FIELD(_startEventOffsetDateTime), WF_FIELD(_endEventOffsetDateTime),
                    WF_FIELD(_startDownloadEventContentOffsetDateTime), WF_FIELD(_screenType),
                    WF_FIELD(_isContentNotRequired), WF_FIELD(_isEventStoreNotRequired),
                    WF_FIELD(_isEventRewardNotRequired), WF_FIELD(_dropCooldown), WF_FIELD(_dropCap),
                    WF_FIELD(_dropRateMultipliers), WF_FIELD(_dropCapRefreshTime), WF_FIELD(_eventResources),
                    WF_FIELD(_eventProducts), WF_FIELD(_eventChests), WF_FIELD(_bundles),
                    WF_FIELD(_passSettings), WF_FIELD(_eventConvertSettings),
                    WF_FIELD(_isEnvironmentPropsEnabled))
};

// The colours of an event store card for one product colour scheme.
class GameEventProductColorSchemeData {
public:
    GameEventProductColorScheme ColorScheme() const { return _colorScheme; }
    Color SideColor() const { return _sideColor; }
    Color BackColor() const { return _backColor; }
    Color BottomColor() const { return _bottomColor; }
    Color TopColor() const { return _topColor; }
    Color ShineColor() const { return _shineColor; }
    Color NameColor() const { return _nameColor; }
    Color RewardContent() const { return _rewardContent; }
    Color RewardOutline() const { return _rewardOutline; }

private:
    GameEventProductColorScheme _colorScheme = GameEventProductColorScheme::Purple;
    Color _sideColor{1, 1, 1, 1};
    Color _backColor{1, 1, 1, 1};
    Color _bottomColor{1, 1, 1, 1};
    Color _topColor{1, 1, 1, 1};
    Color _shineColor{1, 1, 1, 1};
    Color _nameColor{1, 1, 1, 1};
    Color _rewardContent{1, 1, 1, 1};
    Color _rewardOutline{1, 1, 1, 1};

public:
    WF_SERIALIZABLE(GameEventProductColorSchemeData, WF_FIELD(_colorScheme), WF_FIELD(_sideColor),
                    WF_FIELD(_backColor), WF_FIELD(_bottomColor), WF_FIELD(_topColor), WF_FIELD(_shineColor),
                    WF_FIELD(_nameColor), WF_FIELD(_rewardContent), WF_FIELD(_rewardOutline))
};

// The colours of an event pass reward button for one pass product colour scheme.
class GameEventPassProductColorSchemeData {
public:
    GameEventPassProductColorScheme ColorScheme() const { return _colorScheme; }
    Color TopColor() const { return _topColor; }
    Color SideColor() const { return _sideColor; }
    Color GlowColor() const { return _glowColor; }

private:
    GameEventPassProductColorScheme _colorScheme = GameEventPassProductColorScheme::Yellow;
    Color _topColor{1, 1, 1, 1};
    Color _sideColor{1, 1, 1, 1};
    Color _glowColor{1, 1, 1, 1};

public:
    WF_SERIALIZABLE(GameEventPassProductColorSchemeData, WF_FIELD(_colorScheme), WF_FIELD(_topColor),
                    WF_FIELD(_sideColor), WF_FIELD(_glowColor))
};

// The colour tables of the store and pass cards. Each map is built on its first read; a scheme listed again
// keeps its first entry (logged).
class GameEventsViewSettings {
public:
    const std::map<GameEventProductColorScheme, GameEventProductColorSchemeData>& ProductColorDataByScheme()
        const;
    const std::map<GameEventPassProductColorScheme, GameEventPassProductColorSchemeData>&
    PassProductColorDataByScheme() const;

private:
    std::vector<GameEventProductColorSchemeData> _productColorSchemes;
    std::vector<GameEventPassProductColorSchemeData> _passProductColorSchemes;
    mutable std::optional<std::map<GameEventProductColorScheme, GameEventProductColorSchemeData>>
        _productByScheme;
    mutable std::optional<std::map<GameEventPassProductColorScheme, GameEventPassProductColorSchemeData>>
        _passByScheme;

public:
    WF_SERIALIZABLE(GameEventsViewSettings, WF_FIELD(_productColorSchemes),
                    WF_FIELD(_passProductColorSchemes))
};

// The section: the global switch and the events in evaluation order.
struct GameEventsSettings {
public:
    const GameEventsViewSettings& ViewSettings() const { return _viewSettings; }
    bool IsEventsEnabled() const { return _isEventsEnabled; }
    const std::vector<GameEventSettings>& Events() const { return _events; }
    // Id -> event, built from the list on the first lookup and never rebuilt: a later change of the list is
    // not seen here. A repeated id keeps its first event (the repeat is logged).
    const std::map<std::string, GameEventSettings>& EventsById() const;
    // The event with the id, or null.
    const GameEventSettings* GetEvent(std::string_view id) const;

private:
    bool _isEventsEnabled = false;
    std::vector<GameEventSettings> _events;
    GameEventsViewSettings _viewSettings;
    mutable std::optional<std::map<std::string, GameEventSettings>> _eventsById;

    WF_SERIALIZABLE(GameEventsSettings, WF_FIELD(_isEventsEnabled), WF_FIELD(_events),
                    WF_FIELD(_viewSettings))
};

}  // namespace wf::settings
