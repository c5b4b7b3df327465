/*
 * Builds the trade port's ship orders and rewards and keeps the records of workers in the save. A
 * ship's capacity level selects both the size of its order and the size of its reward; an order is
 * then split among resources the player has collected, and a reward is drawn item by item. Worker
 * names are localized once and kept, settlement workers are counted by type, and water workers are
 * stored as the time their work ends. Without loaded settings the order and reward methods return
 * 0 or an empty result.
 */
#include "storage/save/SaveTradePortMembers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "app/lark/ArrayExtensions.h"
#include "app/lark/TextCase.h"
#include "app/lark/WeightedRandom.h"
#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/serialization/Serializer.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/TradePortSettings.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

SaveTradePortMembers::SaveTradePortMembers() = default;
SaveTradePortMembers::~SaveTradePortMembers() = default;

namespace {

using settings::ResourceType;

// The storage whose collected resource types decide what a ship may ask for.
constexpr const char* kPlayerStorage = "PlayerStorage";
// Follows the lowered house id, so "House1" gives "house1_worker_name_key".
constexpr const char* kWorkerNameKeySuffix = "_worker_name_key";

// May be null, so each caller checks it before use.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// A designer value truncated toward zero; a value outside the int range (or not a number, as a remote
// configuration may give) is held at its end of the range, 0 for not a number.
std::int32_t Truncate(float value) {
    constexpr auto kMin = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    // The largest int has no exact float and rounds up to 2147483648, one past the range. That is
    // why the test below is >= and not >.
    constexpr auto kMax = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    // Has to come first: both comparisons are false for a value that is not a number, and the cast
    // would then be undefined.
    if (std::isnan(value)) return 0;
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    // The fraction is dropped toward zero: 7.9 becomes 7 and -7.9 becomes -7.
    return static_cast<std::int32_t>(value);
}

}  // namespace

// ---- records ----

void ResourceSetListConverter::Write(ser::Writer& writer, const std::vector<settings::ResourceSet>& sets) {
    // Each set becomes an object such as {"_type": "Stone", "_count": 20}; an empty list becomes
    // an empty array.
    writer.BeginArray();
    for (const settings::ResourceSet& set : sets) {
        writer.BeginObject();
        writer.Key("_type");
        // A number without a name is written as the number, as the enum's own writer does.
        if (const auto name = ser::EnumNames<ResourceType>().NameOf(set.Type()))
            writer.String(*name);
        else
            writer.Int(static_cast<std::int64_t>(set.Type()));
        writer.Key("_count");
        writer.Int(set.Count());
        writer.EndObject();
    }
    writer.EndArray();
}

// Reads into a local list first, so sets keeps its old contents if the serializer throws, and is
// replaced as a whole otherwise.
void ResourceSetListConverter::Read(const ser::Reader& reader, std::vector<settings::ResourceSet>& sets) {
    std::vector<settings::ResourceSet> read;
    ser::Serializer<std::vector<settings::ResourceSet>>::Read(reader, read);
    sets = std::move(read);
}

// ---- trade port ----

TradePortShipContainer& SaveTradePortMembers::GetTradePortShipContainer(const std::string& id) {
    // An id not seen before gets a default container, so even a query such as GetOrderCapacity can
    // add a ship to the save.
    return _shipContainers[id];
}

std::int32_t SaveTradePortMembers::GetOrderCapacity(const std::string& id) {
    const auto* settings = Settings();
    if (!settings) return 0;
    const std::int32_t level = GetTradePortShipContainer(id).Capacity().LevelIndex();
    // The settings table is fractional; a capacity of 12.7 counts as 12 units.
    return Truncate(settings->GetShipUpgradeSettings().GetCapacityValue(level));
}

std::int32_t SaveTradePortMembers::GetOrderRewardSize(const std::string& id) {
    const auto* settings = Settings();
    if (!settings) return 0;
    // The capacity level indexes the reward table too.
    const std::int32_t level = GetTradePortShipContainer(id).Capacity().LevelIndex();
    return Truncate(settings->GetShipUpgradeSettings().GetRewardValue(level));
}

// Starts at the asked group and walks down to group 0 until one holds a type the player knows.
// With four groups, an index of 5 starts at group 3; if 3 and 2 have no known type, group 1
// supplies both the types and the volume. If none fits, the result is the fallback resource with
// volume 1.
void SaveTradePortMembers::GetNearestPortOrderGroupResources(const std::set<ResourceType>& knownTypes,
                                                             int groupIndex, float& volume,
                                                             std::vector<ResourceType>& validForOrder) {
    // Both outputs are set before the first return, so a caller does not see values from an
    // earlier call.
    volume = 1.0f;
    validForOrder.clear();
    const auto* settings = Settings();
    if (!settings) return;
    const auto& groups = settings->TradePortVolumeResourceGroups();
    // With no groups the clamp's upper bound would be -1, below its lower bound, which std::clamp
    // does not allow.
    if (!groups.empty()) {
        for (int index = std::clamp(groupIndex, 0, static_cast<int>(groups.size()) - 1); index >= 0;
             --index) {
            validForOrder = groups[static_cast<std::size_t>(index)].GetAllResourcesOf(knownTypes);
            if (!validForOrder.empty()) {
                volume = groups[static_cast<std::size_t>(index)].Volume();
                return;
            }
        }
    }
    // The fallback is given whether or not the player has collected it, so an order is possible
    // before any suitable resource is known.
    validForOrder = {settings->PortOrderResourceFallback()};
}

// Chooses up to one resource type per slot, then splits the ship's capacity among them in
// proportion to their group volumes.
std::vector<settings::ResourceSet> SaveTradePortMembers::GetNextPortOrder(const std::string& ship) {
    std::vector<settings::ResourceSet> order;
    const auto* settings = Settings();
    if (!settings) return order;
    const std::set<ResourceType>& knownTypes =
        SaveGroup<SaveStorageMembers>(Self()).GetStorage(kPlayerStorage).UniqueCollectedResources();
    const std::int32_t capacity = GetOrderCapacity(ship);

    // Higher slots draw from higher volume groups first; a type is ordered once.
    std::vector<std::pair<ResourceType, float>> weights;
    float weightSum = 0.0f;
    for (int slot = settings->TradePortOrderResourceCount() - 1; slot >= 0; --slot) {
        float volume = 1.0f;
        std::vector<ResourceType> candidates;
        GetNearestPortOrderGroupResources(knownTypes, slot, volume, candidates);
        // Two slots can land on the same group, because the search walks down past groups without
        // known types. Types already chosen are removed here; a slot left with none is skipped, so
        // an order can have fewer types than slots.
        std::erase_if(candidates, [&](ResourceType type) {
            return std::any_of(weights.begin(), weights.end(),
                               [&](const auto& chosen) { return chosen.first == type; });
        });
        if (candidates.empty()) continue;
        weights.emplace_back(lark::GetRandom(candidates), volume);
        weightSum += volume;
    }
    // From here on there is at least one choice, which the division by the count and shares.back()
    // rely on.
    if (weights.empty()) return order;

    // With a capacity of 20 and volumes 3 and 1, the shares are 3 / 4 * 20 = 15 and 1 / 4 * 20 =
    // 5.
    std::vector<float> shares;
    float shareSum = 0.0f;
    for (const auto& [type, weight] : weights) {
        // Volumes of 0 everywhere leave nothing to share by: the order splits evenly.
        const float share = weightSum > 0.0f
                                ? weight / weightSum * static_cast<float>(capacity)
                                : static_cast<float>(capacity) / static_cast<float>(weights.size());
        shares.push_back(share);
        shareSum += share;
    }
    // Float rounding may leave the shares a little short of the capacity: the last choice takes the rest.
    if (shareSum < static_cast<float>(capacity)) shares.back() += static_cast<float>(capacity) - shareSum;
    // Each chosen type asks for at least 1 unit: a capacity of 2 split 3 to 1 gives 1.5 and 0.5,
    // which become 1 and 1 and not 1 and 0.
    for (std::size_t i = 0; i < weights.size(); ++i)
        order.emplace_back(weights[i].first, std::max<std::int32_t>(1, Truncate(shares[i])));
    return order;
}

// Changes the save as well as returning a value: the first call pays the whole size in one fixed
// item and sets the flag. Call it once per reward paid, not to preview one.
std::map<ResourceType, std::int32_t> SaveTradePortMembers::GetPortReward(const std::string& id) {
    std::map<ResourceType, std::int32_t> reward;
    const auto* settings = Settings();
    if (!settings) return reward;
    const std::int32_t size = GetOrderRewardSize(id);
    if (!_firstPortRewardReceived) {
        reward[settings->FirstPortRewardItem()] = size;
        _firstPortRewardReceived = true;
        return reward;
    }
    const auto& items = settings->TradePortRewardItems();
    // Each unit is a separate weighted draw, so a size of 5 may give 3 of one item and 2 of
    // another. A size of 0 or less gives an empty map.
    for (std::int32_t unit = 0; unit < size; ++unit) {
        const auto item = lark::RandomElementByWeight(
            items, [](const settings::TradePortRewardItem& entry) { return entry.ResourceWeight(); });
        if (!item) {
            Debug::LogError("The trade port has no reward items to draw from.");
            // The item list does not change within the loop, so further draws would only log the
            // same error again.
            break;
        }
        ++reward[item->ResourceType()];
    }
    return reward;
}

// ---- dedicated buildings ----

UpgradeLevelContainer& SaveTradePortMembers::GetDedicatedUpgradeLevelContainer(
    const std::string& id, settings::UpgradeType upgradeType) {
    // Creates what is missing at both levels, the building and the upgrade type within it.
    return _dedicatedUpgradeLevelContainers[id][upgradeType];
}

// ---- names ----

std::string SaveTradePortMembers::GetWorkerName(const std::string& houseId) {
    // A kept name wins over the localization. The names are among the saved members, so a worker
    // keeps its name after a load or a change of language.
    if (const auto it = _resourceCollectorNames.find(houseId); it != _resourceCollectorNames.end())
        return it->second;
    // Keys are the same in every language, so the id is lowered by the invariant rules.
    const std::string key = lark::TextCase::ToLower(houseId, CultureInfo::Invariant()) + kWorkerNameKeySuffix;
    const ISaveServices* texts = SaveServices();
    if (!texts || !texts->IsLocalizationReady()) {
        Debug::LogError("The worker name " + key + " was asked for before the localization was ready.");
        // The key is returned but not kept, so a later call can still find the real name.
        return key;
    }
    try {
        // The name is text for display and follows the player's culture, unlike the key. It is
        // stored only after both calls succeed, so an exception leaves no entry behind.
        std::string name =
            lark::TextCase::ToUpper(texts->GetLocalizedString(key), CultureInfo::CurrentCulture());
        _resourceCollectorNames[houseId] = name;
        return name;
    } catch (const std::exception& e) {
        Debug::LogError("The worker name " + key + " could not be localized: " + e.what());
        return key;
    }
}

// ---- settlement workers ----

SettlementWorkerContainer& SaveTradePortMembers::GetSettlementWorkerContainer(const std::string& level) {
    return _levelSettlementWorkers[level];
}

std::int32_t SettlementWorkerContainer::SettlementWorkersCount() const {
    // Summed in 64 bits and then held to the int range, so large counts from a save cannot
    // overflow the total.
    std::int64_t total = 0;
    for (const auto& [type, count] : _workers) total += count;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t SettlementWorkerContainer::GetSettlementWorkersCount(
    settings::AIResourceCollectorType type) const {
    // Looks up without adding, so asking about a type leaves no entry of 0 in the save.
    const auto it = _workers.find(type);
    return it == _workers.end() ? 0 : it->second;
}

void SettlementWorkerContainer::AddSettlementWorker(settings::AIResourceCollectorType type) {
    ++_workers[type];
    // Raised after the count has changed, with the total over all types and not the count of this
    // one.
    SettlementWorkersCountChanged(SettlementWorkersCount());
}

// Moves one worker between types: 3 and 1 become 2 and 2. The event is raised even though the
// total stays at 4.
void SettlementWorkerContainer::ReplaceSettlementWorker(settings::AIResourceCollectorType replacedCollector,
                                                        settings::AIResourceCollectorType collector) {
    // A type without an entry is left alone; indexing the map would create one and take it to -1.
    if (const auto it = _workers.find(replacedCollector); it != _workers.end()) --it->second;
    ++_workers[collector];
    SettlementWorkersCountChanged(SettlementWorkersCount());
}

// Returns a copy, or a default container for an unknown house, so changes made to the result do
// not reach the save.
ResourceCollectorContainer SettlementWorkerContainer::GetResourceCollectorContainer(
    const std::string& houseId) const {
    if (const auto it = _houseLinks.find(houseId); it != _houseLinks.end()) return it->second;
    return ResourceCollectorContainer{};
}

// ---- water workers ----

float SaveTradePortMembers::GetWorkerActivityTimeInternal(const std::string& id) const {
    // The result is signed: negative once the work has ended. An unknown id counts as ended at the
    // minimum time, which gives a very large negative number.
    const auto it = _activeWaterWorkers.find(id);
    const DateTime end =
        it == _activeWaterWorkers.end() ? DateTime::MinValue() : it->second.ToUniversalTime();
    // The game's trusted clock: a device clock moved forward between sessions works no worker longer.
    return static_cast<float>((end - ResourceMineContainer::GameClockNow()).TotalSeconds());
}

float SaveTradePortMembers::GetWorkerActivityTime(const std::string& id) const {
    return std::max(0.0f, GetWorkerActivityTimeInternal(id));
}

float SaveTradePortMembers::GetLastAddedWorkerActivityTime(const std::string& id) const {
    // This is the whole time the worker had after the last addition, not only the seconds added
    // then.
    const auto it = _waterWorkerLastAddedTime.find(id);
    return it == _waterWorkerLastAddedTime.end() ? 0.0f : it->second;
}

float SaveTradePortMembers::GetWorkerOfflineTime(const std::string& id, float secondsLeft) const {
    // Uses the signed time on purpose: a worker that ended 100 seconds ago with secondsLeft of 250
    // gives 150. The clamped time would lose the 100 and give 250.
    return std::max(0.0f, GetWorkerActivityTimeInternal(id) + secondsLeft);
}

void SaveTradePortMembers::AddWaterWorkerActivityTime(const std::string& id, float seconds) {
    // Starts from the clamped time, so an ended worker begins again at 0: 40 seconds left plus 60
    // gives 100, and a worker long finished gets the full 60.
    const float total = GetWorkerActivityTime(id) + seconds;
    _activeWaterWorkers[id] = ResourceMineContainer::GameClockNow().AddSeconds(total);
    _waterWorkerLastAddedTime[id] = total;
    // Raised last, so a handler that asks for the activity time or the last added time gets the
    // new values.
    WaterWorkerTimeAdded(id);
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveTradePortMembers, WF_FIELD(_shipContainers), WF_FIELD(_portProduction),
                       WF_FIELD(_tradePortInfoWasShown), WF_FIELD(_firstPortRewardReceived),
                       WF_FIELD(_dedicatedFactoryLevelContainers), WF_FIELD(_dedicatedUpgradeLevelContainers),
                       WF_FIELD(_isDedicatedUpgradeTutorialShowed), WF_FIELD(_resourceCollectorNames),
                       WF_FIELD(_isWorkerSetupTutorialShowed), WF_FIELD(_isWorkerUpgradeTutorialShowed),
                       WF_FIELD(_resourceCollectorToHouseLinks), WF_FIELD(_settlementWorkers),
                       WF_FIELD(_levelSettlementWorkers), WF_FIELD(_activeWaterWorkers),
                       WF_FIELD(_waterWorkerLastAddedTime))

}  // namespace wf::storage
