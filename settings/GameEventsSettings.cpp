#include "settings/GameEventsSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"

namespace wf::settings {

int ResourceConvertSettings::GetConvertedValue(int value) const {
    const float x = static_cast<float>(std::min(value, valueCap));
    const float converted = c + (b * x + a * x * x);
    return static_cast<int>(std::floor(converted));
}

namespace {

template <class T>
const std::vector<T>& ListOrEmpty(const std::shared_ptr<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

const CertainDateTime& Required(const std::shared_ptr<CertainDateTime>& value, const std::string& id,
                                const char* key) {
    if (!value) throw std::logic_error("The game event '" + id + "' has no " + key + ".");
    return *value;
}

// The fraction of the cap in single precision, truncated toward zero; a product beyond an int (remote data
// can hold any number) saturates instead of overflowing the conversion.
int Threshold(float normalizedDropCap, int dropCap) {
    const float product = normalizedDropCap * static_cast<float>(dropCap);
    if (std::isnan(product)) return std::numeric_limits<int>::max();
    if (product >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (product <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

}  // namespace

// ---- CertainDateTime ----

void CertainDateTime::Initialize(DateTime dateTime) {
    Initialize(dateTime.Hour(), dateTime.Minute(), dateTime.Second(), dateTime.Day(), dateTime.Month());
}

void CertainDateTime::Initialize(int hour, int minute, int second, int day, int month) {
    _hour = hour;
    _minute = minute;
    _second = second;
    _day = day;
    _month = month;
}

DateTime CertainDateTime::GetDateTime(DateTime time) const {
    return DateTime(time.Year(), _month, _day, _hour, _minute, _second, 0, time.Kind());
}

DateTime CertainDateTime::GetRelativeDateTime(DateTime dateTime) const {
    return dateTime.AddMonths(_month).AddDays(_day).AddHours(_hour).AddMinutes(_minute).AddSeconds(_second);
}

// ---- GameEventPassProductsSet ----

const GameEventPassProduct* GameEventPassProductsSet::GetProduct(int index) const {
    if (_products.empty()) return nullptr;
    return &_products[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_products.size()) - 1))];
}

// ---- GameEventSettings ----

const std::vector<GameEventResourceDropRateMultiplier>& GameEventSettings::DropRateMultipliers() const {
    return ListOrEmpty(_dropRateMultipliers);
}
const std::vector<GameEventResource>& GameEventSettings::EventResources() const {
    return ListOrEmpty(_eventResources);
}
const std::vector<GameEventProduct>& GameEventSettings::EventProducts() const {
    return ListOrEmpty(_eventProducts);
}
const std::vector<GameEventRewardChest>& GameEventSettings::EventChests() const {
    return ListOrEmpty(_eventChests);
}
const std::vector<GameEventBundleSettings>& GameEventSettings::Bundles() const {
    return ListOrEmpty(_bundles);
}

DateTime GameEventSettings::GetStartEventDateTime(DateTime time) const {
    const DateTime anchor = Required(_eventDateTime, _id, "_eventDateTime").GetDateTime(time);
    return Required(_startEventOffsetDateTime, _id, "_startEventOffsetDateTime").GetRelativeDateTime(anchor);
}

DateTime GameEventSettings::GetEndEventDateTime(DateTime time) const {
    const DateTime anchor = Required(_eventDateTime, _id, "_eventDateTime").GetDateTime(time);
    return Required(_endEventOffsetDateTime, _id, "_endEventOffsetDateTime").GetRelativeDateTime(anchor);
}

DateTime GameEventSettings::GetStartEventContentDownloadDateTime(DateTime time) const {
    return Required(_startDownloadEventContentOffsetDateTime, _id, "_startDownloadEventContentOffsetDateTime")
        .GetRelativeDateTime(GetStartEventDateTime(time));
}

bool GameEventSettings::IsActive(DateTime time) const {
    try {
        return GetStartEventDateTime(time) <= time && time < GetEndEventDateTime(time);
    } catch (const std::exception& e) {
        Debug::LogError("The game event '" + _id + "' has no window in " + std::to_string(time.Year()) +
                        ": " + e.what());
        return false;
    }
}

bool GameEventSettings::IsReadyToDownloadContent(DateTime time) const {
    try {
        return GetStartEventContentDownloadDateTime(time) <= time && time < GetEndEventDateTime(time);
    } catch (const std::exception& e) {
        Debug::LogError("The game event '" + _id + "' has no content window in " +
                        std::to_string(time.Year()) + ": " + e.what());
        return false;
    }
}

DateTime GameEventSettings::GetRefreshDropDateTime(DateTime time) const {
    const CertainDateTime& refresh = Required(_dropCapRefreshTime, _id, "_dropCapRefreshTime");
    const long long now = time.Hour() * 3600LL + time.Minute() * 60LL + time.Second();
    const long long at = refresh.Hour() * 3600LL + refresh.Minute() * 60LL + refresh.Second();
    DateTime base = time.Date();
    if (now > at) base = base.AddDays(1);
    return refresh.GetRelativeDateTime(base);
}

float GameEventSettings::GetDropRateMultiplier(int collectedResourcesCount) const {
    const auto& multipliers = DropRateMultipliers();
    for (auto it = multipliers.rbegin(); it != multipliers.rend(); ++it) {
        if (collectedResourcesCount >= Threshold(it->normalizedDropCap, _dropCap))
            return it->dropRateMultiplier;
    }
    return 1.0f;
}

GameEventSettings GameEventSettings::Clone() const {
    GameEventSettings copy = *this;
    if (_eventDateTime) copy._eventDateTime = _eventDateTime->Clone();
    if (_startEventOffsetDateTime) copy._startEventOffsetDateTime = _startEventOffsetDateTime->Clone();
    if (_endEventOffsetDateTime) copy._endEventOffsetDateTime = _endEventOffsetDateTime->Clone();
    return copy;
}

std::map<ResourceType, int> GameEventRewardChest::GetPredefinedRewards() const {
    std::map<ResourceType, int> rewards;
    for (const GameEventRewardChestItem& item : _predefinedRewards)
        rewards.emplace(item._resource, item._amount);
    return rewards;
}

// ---- GameEventsViewSettings ----

namespace {

template <typename Scheme, typename Data>
const std::map<Scheme, Data>& IndexBySchemeOnce(std::optional<std::map<Scheme, Data>>& index,
                                                const std::vector<Data>& entries, const char* what) {
    if (!index) {
        index.emplace();
        for (const Data& entry : entries)
            if (!index->try_emplace(entry.ColorScheme(), entry).second)
                Debug::LogError(std::string("The ") + what + " colour scheme " +
                                ser::NameOrNumber(entry.ColorScheme()) +
                                " is listed twice; the first is used.");
    }
    return *index;
}

}  // namespace

const std::map<GameEventProductColorScheme, GameEventProductColorSchemeData>&
GameEventsViewSettings::ProductColorDataByScheme() const {
    return IndexBySchemeOnce(_productByScheme, _productColorSchemes, "event product");
}

const std::map<GameEventPassProductColorScheme, GameEventPassProductColorSchemeData>&
GameEventsViewSettings::PassProductColorDataByScheme() const {
    return IndexBySchemeOnce(_passByScheme, _passProductColorSchemes, "event pass product");
}

// ---- GameEventsSettings ----

const std::map<std::string, GameEventSettings>& GameEventsSettings::EventsById() const {
    if (!_eventsById) {
        _eventsById.emplace();
        for (const GameEventSettings& event : _events) {
            if (!_eventsById->try_emplace(event.ID(), event).second)
                Debug::LogError("The game event id '" + event.ID() + "' is listed twice; the first is used.");
        }
    }
    return *_eventsById;
}

const GameEventSettings* GameEventsSettings::GetEvent(std::string_view id) const {
    const auto& byId = EventsById();
    const auto it = byId.find(std::string(id));
    return it == byId.end() ? nullptr : &it->second;
}

}  // namespace wf::settings
