/*
 * Implements the parts of the event records that reset, look up or build something. Ending an
 * occurrence and the daily reset each clear a different subset of an event's state, so a new
 * member has to be placed in one, both or neither. The debug override holds a lazily built list of
 * cloned events: applying the override fixes the start and rebuilds the list, while reading it
 * builds only when the list is missing or empty.
 */
#include "storage/save/GameEventRecords.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameEventsSettings.h"
#include "settings/GameSettings.h"

namespace wf::storage {

// ---- GameEventPassData ----

bool GameEventPassData::IsRewardTaken(int passLevel, int slotIndex) const {
    // Uses find because asking about an untouched level must not add an empty entry, which would
    // be saved and would break equality.
    const auto it = _takenAwards.find(passLevel);
    return it != _takenAwards.end() && it->second.contains(slotIndex);
}

void GameEventPassData::Clear() {
    _isPremiumPurchased = false;
    _passPoints = 0;
    _uiPassPoints = 0;
    _takenAwards.clear();
}

// ---- GameEvent ----

void GameEvent::Stop() {
    _isActive = false;
    _resourcesData.clear();
    _dynamicBundlesData.clear();
    _dynamicProductsData.clear();
    _lastSpawnResourceDateTime = DateTime::MinValue();
    _eventCurrencyGet = 0;
    _eventCurrencySpend = 0;
    _refreshDateTime = DateTime::MinValue();
    // The pass is emptied in place, so an event that has a pass keeps one and an event without a
    // pass gains none.
    if (_passData) _passData->Clear();
}

void GameEvent::ResetPerDayData() {
    // Only the counter is zeroed. The entries stay because they also hold the drop state per
    // source, and repeatable products likewise last until Stop().
    for (auto& [type, data] : _resourcesData) data.SetCollectedResourceCountPerDay(0);
    _dynamicBundlesData.clear();
    _isOfferNotificationAvailable = true;
}

// ---- GameEventDebugData ----

GameEventDebugData::GameEventDebugData() = default;
GameEventDebugData::~GameEventDebugData() = default;

// The built list is not copied: a copy builds its own when first asked.
GameEventDebugData::GameEventDebugData(const GameEventDebugData& other)
    : _isDebugEventEnabled(other._isDebugEventEnabled),
      _modifiedEventId(other._modifiedEventId),
      _startEventOffset(other._startEventOffset),
      _eventDuration(other._eventDuration),
      _eventDateTime(other._eventDateTime) {}

GameEventDebugData& GameEventDebugData::operator=(const GameEventDebugData& other) {
    if (this != &other) {
        _isDebugEventEnabled = other._isDebugEventEnabled;
        _modifiedEventId = other._modifiedEventId;
        _startEventOffset = other._startEventOffset;
        _eventDuration = other._eventDuration;
        _eventDateTime = other._eventDateTime;
        // The old list was built from the overwritten values. Dropping it makes the next read
        // build from the copied ones.
        _modifiedEvents.reset();
    }
    return *this;
}

bool GameEventDebugData::operator==(const GameEventDebugData& other) const {
    // The built list is left out, so an override that has built it still equals the same override
    // freshly read from a save.
    return _isDebugEventEnabled == other._isDebugEventEnabled && _modifiedEventId == other._modifiedEventId &&
           _startEventOffset == other._startEventOffset && _eventDuration == other._eventDuration &&
           _eventDateTime == other._eventDateTime;
}

namespace {

const settings::GameEventsSettings* DesignerEvents() {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? &settings->GameEventsSettings() : nullptr;
}

}  // namespace

void GameEventDebugData::ModifyEvent() {
    ModifyEvent(DesignerEvents());
}

void GameEventDebugData::ModifyEvent(const settings::GameEventsSettings* events) {
    _eventDateTime = DeviceClock::UtcNow().AddSeconds(_startEventOffset);
    // Generate() appends to a list that exists, so without this reset a second call would leave
    // two clones.
    _modifiedEvents.reset();
    Generate(events);
}

const std::vector<settings::GameEventSettings>* GameEventDebugData::GetModifiedEvents() {
    return GetModifiedEvents(DesignerEvents());
}

const std::vector<settings::GameEventSettings>* GameEventDebugData::GetModifiedEvents(
    const settings::GameEventsSettings* events) {
    if (!_isDebugEventEnabled) return nullptr;
    // An empty list is searched for again on each call, but a filled one is returned as it is: a
    // changed id, offset or duration shows only after ModifyEvent(). The pointer belongs to this
    // object and dies with the list.
    if (!_modifiedEvents || _modifiedEvents->empty()) Generate(events);
    return _modifiedEvents.get();
}

void GameEventDebugData::Generate(const settings::GameEventsSettings* events) {
    // Allocated before the null check, so missing settings give the caller an empty list and not
    // null.
    if (!_modifiedEvents) _modifiedEvents = std::make_unique<std::vector<settings::GameEventSettings>>();
    if (!events) return;
    for (const settings::GameEventSettings& event : events->Events()) {
        if (event.ID() != _modifiedEventId) continue;
        settings::GameEventSettings clone = event.Clone();
        auto anchor = std::make_shared<settings::CertainDateTime>();
        anchor->Initialize(_eventDateTime);
        clone.SetEventDateTime(std::move(anchor));
        // A default offset adds nothing, so the window opens at the anchor itself. The end offset
        // carries the duration as plain seconds.
        clone.SetStartEventOffsetDateTime(std::make_shared<settings::CertainDateTime>());
        clone.SetEndEventOffsetDateTime(
            std::make_shared<settings::CertainDateTime>(0, 0, _eventDuration, 0, 0));
        _modifiedEvents->push_back(std::move(clone));
        // The first event with the id wins, so the list holds at most one clone.
        return;
    }
}

// ---- GameEventsData ----

GameEvent* GameEventsData::GetGameEvent(const std::string& eventId) {
    const auto it = _events.find(eventId);
    return it == _events.end() ? nullptr : &it->second;
}

const GameEventBundlePurchaseData* GameEventsData::GetEventBundlePurchaseData(
    const std::string& productId) const {
    const auto it = _bundlesPurchaseData.find(productId);
    return it == _bundlesPurchaseData.end() ? nullptr : &it->second;
}

void GameEventsData::AddEventBundlePurchaseData(const std::string& productId,
                                                GameEventBundlePurchaseData data) {
    _bundlesPurchaseData.insert_or_assign(productId, std::move(data));
}

// The member names are the keys in the save, so renaming one changes the stored format.
WF_MEMBERS_OUT_OF_LINE(GameEventsData, WF_FIELD(_events), WF_FIELD(_bundlesPurchaseData),
                       WF_FIELD(_debugData))

}  // namespace wf::storage
