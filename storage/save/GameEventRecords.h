#pragma once
// The player's progress in the live game events, as the save keeps it under "_gameEventsData": one record
// per event that has ever started (kept across its yearly occurrences), the bundle purchases paid and not
// yet delivered, and the developer override of the event dates. Nothing here reads a clock except the
// override, which fixes its start on the device clock; every other time is handed in.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "settings/GameEventEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::settings {
class GameEventSettings;
struct GameEventsSettings;
}  // namespace wf::settings

namespace wf::storage {

// The event pass of one occurrence: its points and the rewards taken per pass level.
class GameEventPassData {
public:
    int PassPoints() const { return _passPoints; }
    void SetPassPoints(int value) { _passPoints = value; }
    // Where the screen's progress bar animates from.
    int UIPassPoints() const { return _uiPassPoints; }
    void SetUIPassPoints(int value) { _uiPassPoints = value; }
    bool IsPremiumPurchased() const { return _isPremiumPurchased; }
    void SetIsPremiumPurchased(bool value) { _isPremiumPurchased = value; }
    const std::map<int, std::set<int>>& TakenAwards() const { return _takenAwards; }

    void TakeReward(int passLevel, int slotIndex) { _takenAwards[passLevel].insert(slotIndex); }
    bool IsRewardTaken(int passLevel, int slotIndex) const;
    // Premium off, no points, no rewards taken.
    void Clear();

    bool operator==(const GameEventPassData&) const = default;

private:
    int _passPoints = 0;
    int _uiPassPoints = 0;
    bool _isPremiumPurchased = false;
    std::map<int, std::set<int>> _takenAwards;

    WF_SERIALIZABLE(GameEventPassData, WF_MEMBER("PassPoints", _passPoints),
                    WF_MEMBER("UIPassPoints", _uiPassPoints),
                    WF_MEMBER("IsPremiumPurchased", _isPremiumPurchased), WF_FIELD(_takenAwards))
};

// How many times a product or a bundle was bought.
struct GameEventPurchaseCount {
    int PurchasesCount = 0;

    bool operator==(const GameEventPurchaseCount&) const = default;

    WF_SERIALIZABLE(GameEventPurchaseCount, WF_FIELD(PurchasesCount))
};
using GameEventProductData = GameEventPurchaseCount;
using GameEventBundleData = GameEventPurchaseCount;

// A bundle purchase under way and not yet delivered: recorded when the store starts the payment, marked
// paid once the payment went through, and removed once the bundle was given.
struct GameEventBundlePurchaseData {
    std::string EventId;
    std::string BundleId;
    // The payment went through and the bundle still waits to be given (its reveal did not close).
    bool Paid = false;

    bool operator==(const GameEventBundlePurchaseData&) const = default;

    WF_SERIALIZABLE(GameEventBundlePurchaseData, WF_FIELD(EventId), WF_FIELD(BundleId),
                    WF_MEMBER("Paid", Paid, ser::OmitDefault()))
};

// The drop state of one source of an event resource.
class GameEventResourceConditionData {
public:
    // The respawn state that the event's spawn points keep for this resource and source.
    IslandZoneUpdateContainer& UpdateContainer() { return _updateContainer; }
    DateTime LastSpawnResourceDateTime() const { return _lastSpawnResourceDateTime; }
    void SetLastSpawnResourceDateTime(DateTime value) { _lastSpawnResourceDateTime = value; }

    bool operator==(const GameEventResourceConditionData&) const = default;

private:
    IslandZoneUpdateContainer _updateContainer;
    DateTime _lastSpawnResourceDateTime = DateTime::MinValue();

    WF_SERIALIZABLE(GameEventResourceConditionData, WF_FIELD(_updateContainer),
                    WF_MEMBER("LastSpawnResourceDateTime", _lastSpawnResourceDateTime))
};

// The daily count and the per-source drop state of one event resource.
class GameEventResourceData {
public:
    // The source's state, made fresh when missing.
    GameEventResourceConditionData& GetEventResourceConditionData(settings::GameEventResourceSource source) {
        return _conditionsData[source];
    }
    const std::map<settings::GameEventResourceSource, GameEventResourceConditionData>& ConditionsData()
        const {
        return _conditionsData;
    }
    // The net amount collected since the last daily reset, outside the event store.
    int CollectedResourceCountPerDay() const { return _collectedResourceCountPerDay; }
    void SetCollectedResourceCountPerDay(int value) { _collectedResourceCountPerDay = value; }

    bool operator==(const GameEventResourceData&) const = default;

private:
    std::map<settings::GameEventResourceSource, GameEventResourceConditionData> _conditionsData;
    int _collectedResourceCountPerDay = 0;

    WF_SERIALIZABLE(GameEventResourceData, WF_FIELD(_conditionsData),
                    WF_MEMBER("CollectedResourceCountPerDay", _collectedResourceCountPerDay))
};

// One event, kept across its yearly occurrences: what lasts (one-time bundles, products of count 1, the
// notification flags) survives Stop(), everything of one occurrence does not.
class GameEvent {
public:
    bool IsActive() const { return _isActive; }
    // The controller marks the event started.
    void SetIsActive(bool value) { _isActive = value; }
    DateTime LastSpawnResourceDateTime() const { return _lastSpawnResourceDateTime; }
    void SetLastSpawnResourceDateTime(DateTime value) { _lastSpawnResourceDateTime = value; }
    DateTime RefreshDateTime() const { return _refreshDateTime; }
    void SetRefreshDateTime(DateTime value) { _refreshDateTime = value; }
    bool IsProductNotificationAvailable() const { return _isProductNotificationAvailable; }
    void SetIsProductNotificationAvailable(bool value) { _isProductNotificationAvailable = value; }
    bool IsOfferNotificationAvailable() const { return _isOfferNotificationAvailable; }
    void SetIsOfferNotificationAvailable(bool value) { _isOfferNotificationAvailable = value; }
    std::optional<GameEventPassData>& PassData() { return _passData; }
    const std::optional<GameEventPassData>& PassData() const { return _passData; }
    int EventCurrencyGet() const { return _eventCurrencyGet; }
    int EventCurrencySpend() const { return _eventCurrencySpend; }
    void OnEventCurrencyGet(int amount) { _eventCurrencyGet += amount; }
    void OnEventCurrencySpend(int amount) { _eventCurrencySpend += amount; }

    const std::map<std::string, GameEventBundleData>& BundlesData() const { return _bundlesData; }
    const std::map<std::string, GameEventBundleData>& DynamicBundlesData() const {
        return _dynamicBundlesData;
    }
    const std::map<std::string, GameEventProductData>& ProductsData() const { return _productsData; }
    const std::map<settings::ResourceType, GameEventResourceData>& ResourcesData() const {
        return _resourcesData;
    }
    const std::map<std::string, GameEventProductData>& DynamicProductsData() const {
        return _dynamicProductsData;
    }

    // Each returns its map's entry, made fresh and stored when missing.
    GameEventProductData& GetEventProductData(const std::string& productId) {
        return _productsData[productId];
    }
    GameEventProductData& GetEventDynamicProductData(const std::string& productId) {
        return _dynamicProductsData[productId];
    }
    GameEventBundleData& GetEventBundleData(const std::string& bundleId) { return _bundlesData[bundleId]; }
    GameEventBundleData& GetEventDynamicBundleData(const std::string& bundleId) {
        return _dynamicBundlesData[bundleId];
    }
    GameEventResourceData& GetEventResourceData(settings::ResourceType type) { return _resourcesData[type]; }

    // The occurrence is over: not active, no drop state, no repeatable purchases, no currency counted, no
    // dates, and a present pass cleared.
    void Stop();
    // The daily reset: every resource's daily count to 0, the repeatable bundles bought again, the offers'
    // badge allowed again.
    void ResetPerDayData();

    bool operator==(const GameEvent&) const = default;

private:
    std::map<std::string, GameEventBundleData> _bundlesData;
    std::map<std::string, GameEventBundleData> _dynamicBundlesData;
    std::map<std::string, GameEventProductData> _productsData;
    std::map<settings::ResourceType, GameEventResourceData> _resourcesData;
    std::map<std::string, GameEventProductData> _dynamicProductsData;
    bool _isActive = false;
    DateTime _lastSpawnResourceDateTime = DateTime::MinValue();
    DateTime _refreshDateTime = DateTime::MinValue();
    bool _isProductNotificationAvailable = true;
    bool _isOfferNotificationAvailable = true;
    std::optional<GameEventPassData> _passData;
    int _eventCurrencyGet = 0;
    int _eventCurrencySpend = 0;

    WF_SERIALIZABLE(GameEvent, WF_FIELD(_bundlesData), WF_FIELD(_dynamicBundlesData), WF_FIELD(_productsData),
                    WF_FIELD(_resourcesData), WF_FIELD(_dynamicProductsData),
                    WF_MEMBER("IsActive", _isActive),
                    WF_MEMBER("LastSpawnResourceDateTime", _lastSpawnResourceDateTime),
                    WF_MEMBER("RefreshDateTime", _refreshDateTime),
                    WF_MEMBER("IsProductNotificationAvailable", _isProductNotificationAvailable),
                    WF_MEMBER("IsOfferNotificationAvailable", _isOfferNotificationAvailable),
                    WF_MEMBER("PassData", _passData), WF_FIELD(_eventCurrencyGet),
                    WF_FIELD(_eventCurrencySpend))
};

// The developer override of one event's dates: its window opens StartEventOffset seconds after the
// override is applied and lasts EventDuration seconds. The list of changed events is built from the
// designer events when first asked and is never saved.
class GameEventDebugData {
public:
    GameEventDebugData();
    GameEventDebugData(const GameEventDebugData& other);
    GameEventDebugData& operator=(const GameEventDebugData& other);
    ~GameEventDebugData();

    bool IsDebugEventEnabled() const { return _isDebugEventEnabled; }
    void SetIsDebugEventEnabled(bool value) { _isDebugEventEnabled = value; }
    const std::string& ModifiedEventId() const { return _modifiedEventId; }
    void SetModifiedEventId(std::string value) { _modifiedEventId = std::move(value); }
    int StartEventOffset() const { return _startEventOffset; }
    void SetStartEventOffset(int seconds) { _startEventOffset = seconds; }
    int EventDuration() const { return _eventDuration; }
    void SetEventDuration(int seconds) { _eventDuration = seconds; }
    DateTime EventDateTime() const { return _eventDateTime; }

    // Fixes the start at the device's UTC time plus the offset and builds the list again from the events
    // (the designer settings' when none are given).
    void ModifyEvent();
    void ModifyEvent(const settings::GameEventsSettings* events);
    // Null while the override is off; otherwise the list, built first when it is empty (an override read
    // from the save is built from its saved start). Empty when no event has the id.
    const std::vector<settings::GameEventSettings>* GetModifiedEvents();
    const std::vector<settings::GameEventSettings>* GetModifiedEvents(
        const settings::GameEventsSettings* events);

    bool operator==(const GameEventDebugData& other) const;

private:
    void Generate(const settings::GameEventsSettings* events);

    bool _isDebugEventEnabled = false;
    std::string _modifiedEventId;
    int _startEventOffset = 0;
    int _eventDuration = 0;
    DateTime _eventDateTime = DateTime::MinValue();
    std::unique_ptr<std::vector<settings::GameEventSettings>> _modifiedEvents;

    WF_SERIALIZABLE(GameEventDebugData, WF_MEMBER("IsDebugEventEnabled", _isDebugEventEnabled),
                    WF_MEMBER("ModifiedEventId", _modifiedEventId),
                    WF_MEMBER("StartEventOffset", _startEventOffset),
                    WF_MEMBER("EventDuration", _eventDuration), WF_MEMBER("EventDateTime", _eventDateTime))
};

// Everything the save keeps of the game events.
class GameEventsData {
public:
    // The event's record, or null.
    GameEvent* GetGameEvent(const std::string& eventId);
    // A fresh record under the id; an id already present keeps its record, which is returned.
    GameEvent& AddGameEvent(const std::string& eventId) { return _events[eventId]; }
    const std::map<std::string, GameEvent>& Events() const { return _events; }

    // The pending purchase of a store product id, or null.
    const GameEventBundlePurchaseData* GetEventBundlePurchaseData(const std::string& productId) const;
    GameEventBundlePurchaseData* GetEventBundlePurchaseData(const std::string& productId) {
        auto it = _bundlesPurchaseData.find(productId);
        return it == _bundlesPurchaseData.end() ? nullptr : &it->second;
    }
    // Records a pending purchase; a record the product id still holds (a purchase recovered earlier, or one
    // never delivered) is replaced, so pressing the bundle's button again never fails.
    void AddEventBundlePurchaseData(const std::string& productId, GameEventBundlePurchaseData data);
    void RemoveEventBundlePurchaseData(const std::string& productId) {
        _bundlesPurchaseData.erase(productId);
    }
    const std::map<std::string, GameEventBundlePurchaseData>& BundlesPurchaseData() const {
        return _bundlesPurchaseData;
    }

    GameEventDebugData* GetGameEventDebugData() { return _debugData ? &*_debugData : nullptr; }
    void SetGameEventDebugData(std::optional<GameEventDebugData> data) { _debugData = std::move(data); }

    bool operator==(const GameEventsData&) const = default;

private:
    std::map<std::string, GameEvent> _events;
    std::map<std::string, GameEventBundlePurchaseData> _bundlesPurchaseData;
    std::optional<GameEventDebugData> _debugData;

    WF_SERIALIZABLE_OUT_OF_LINE(GameEventsData)
};

}  // namespace wf::storage
