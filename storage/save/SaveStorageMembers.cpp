/*
 * Keeps resource storages in a map by id and routes nearly every storage call through GetStorage,
 * which makes a missing entry, so even a query or a subscription can add a storage to the save.
 * Money and tickets are not held here: their shortcuts go through Self() to the currency list of
 * the NimboGameSaveData group. Emitter revive times are kept in UTC and measured against the
 * device clock. The member list at the end decides which fields are serialized.
 */
#include "storage/save/SaveStorageMembers.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/save/SaveGroups.h"

namespace wf::storage {

SaveStorageMembers::SaveStorageMembers() = default;
SaveStorageMembers::~SaveStorageMembers() = default;

namespace {
// The currency list is addressed by int, so the enum values are converted once here.
constexpr int kMoney = static_cast<int>(Currency::Money);
constexpr int kTicket = static_cast<int>(Currency::Ticket);
}  // namespace

const std::vector<ResourceType>& SaveStorageMembers::IgnoreMulticonvert() {
    // Built on the first call and shared from then on, so callers may keep the reference.
    static const std::vector<ResourceType> types = {ResourceType::Money,      ResourceType::Wood,
                                                    ResourceType::Shell,      ResourceType::ShellConch,
                                                    ResourceType::ShellCoral, ResourceType::ShellStar};
    return types;
}

// ---- storages ----

ResourceStorageContainer& SaveStorageMembers::GetStorage(const std::string& id) {
    // The id is passed twice to try_emplace: once as the map key and once to the container's
    // constructor. The lookup before it means an existing storage is returned untouched.
    auto it = _resourceStorages.find(id);
    if (it == _resourceStorages.end()) it = _resourceStorages.try_emplace(id, id).first;
    return it->second;
}

// The storage's limit and handlers go with it. The next call that names the id starts from a new
// container.
void SaveStorageMembers::RemoveStorage(const std::string& id) {
    _resourceStorages.erase(id);
}

bool SaveStorageMembers::MoveStorage(const std::string& from, const std::string& to) {
    // Extracting first means a missing `from` returns before `to` is touched. The node carries the
    // container object itself, which is how its handlers survive the new key.
    auto node = _resourceStorages.extract(from);
    if (node.empty()) return false;
    // Inserting a node does not overwrite an existing key, so the old `to` entry has to go first.
    // With `from` equal to `to` the entry is already out of the map, this erases nothing, and the
    // same storage goes back in.
    _resourceStorages.erase(to);
    node.key() = to;
    _resourceStorages.insert(std::move(node));
    return true;
}

int SaveStorageMembers::AddResource(const std::string& storage, ResourceType type, int count,
                                    const std::string& placement, bool force) {
    // Tested before the container decides what fits, so a full storage still flips the switch.
    // MultiConverterEnabled is therefore raised while the storage still holds its earlier amount.
    // A count of 0 or below never flips it.
    if (!_isMultyConverterEnabled && storage == ResourceStorageContainer::Placement && count > 0) {
        const auto& ignored = IgnoreMulticonvert();
        if (std::find(ignored.begin(), ignored.end(), type) == ignored.end())
            SetIsMultiConverterEnabled(true);
    }
    return GetStorage(storage).AddResource(type, count, placement, force);
}

void SaveStorageMembers::RemoveResource(const std::string& storage, ResourceType type, int count,
                                        const std::string& placement) {
    GetStorage(storage).RemoveResource(type, count, placement);
}

int SaveStorageMembers::GetResource(const std::string& storage, ResourceType type) {
    return GetStorage(storage).GetResource(type);
}

int SaveStorageMembers::GetAvailablePlace(ResourceType type, const std::string& storage) {
    return GetStorage(storage).GetAvailablePlace(type);
}

int SaveStorageMembers::GetResourcesTotal(const std::string& storage) {
    return GetStorage(storage).ResourcesTotal();
}
int SaveStorageMembers::GetResourcesLimit(const std::string& storage) {
    return GetStorage(storage).ResourcesLimit();
}

void SaveStorageMembers::SetResourcesLimit(const std::string& storage, int count) {
    GetStorage(storage).SetResourcesLimit(count);
}

std::vector<ResourceType> SaveStorageMembers::GetResourceTypes(const std::string& storage) {
    return GetStorage(storage).GetResourceTypes();
}

const std::map<ResourceType, int>& SaveStorageMembers::GetResources(const std::string& storage) {
    return GetStorage(storage).GetResources();
}

// For the player's storage this set can hold currency types such as Gold, which GetResources does
// not list because their amounts live in the currency list.
const std::set<ResourceType>& SaveStorageMembers::GetUniqueResourceTypes(const std::string& storage) {
    return GetStorage(storage).UniqueCollectedResources();
}

std::vector<ResourceType> SaveStorageMembers::GetKnownResources() {
    std::vector<ResourceType> types = GetResourceTypes(std::string(ResourceStorageContainer::Placement));
    // Added by hand because the player's currencies are not among the storage's own resources.
    // With Wood and Stone held the result is Wood, Stone, Money, Gold.
    types.push_back(ResourceType::Money);
    types.push_back(ResourceType::Gold);
    return types;
}

void SaveStorageMembers::ClearStorage(const std::string& storage) {
    GetStorage(storage).Clear();
}

void SaveStorageMembers::RecalculateStorageResources(const std::string& storage) {
    GetStorage(storage).RecalculateResources();
}

bool SaveStorageMembers::IsStorageFull(const std::string& storage) {
    const ResourceStorageContainer& container = GetStorage(storage);
    // At or above, because a forced addition can pass the limit: 12 held of 10 is full, 9 of 10 is
    // not, and 5 with a limit of 0 is not.
    return container.ResourcesTotal() >= container.ResourcesLimit() && container.ResourcesLimit() != 0;
}

// The returned id belongs to this storage's event alone, so unsubscribing needs the same storage
// id. Subscribing before the storage has any content is fine, since it is made here.
SubscriptionId SaveStorageMembers::SubscribeResourceUpdatedEvent(const std::string& storage,
                                                                 ResourceUpdatedHandler handler) {
    return GetStorage(storage).ResourceUpdated.Subscribe(std::move(handler));
}

void SaveStorageMembers::UnsubscribeResourceUpdatedEvent(const std::string& storage, SubscriptionId id) {
    GetStorage(storage).ResourceUpdated.Unsubscribe(id);
}

SubscriptionId SaveStorageMembers::SubscribeUniqueResourceCollectedEvent(
    const std::string& storage, UniqueResourceCollectedHandler handler) {
    return GetStorage(storage).UniqueResourceCollected.Subscribe(std::move(handler));
}

void SaveStorageMembers::UnsubscribeUniqueResourceCollectedEvent(const std::string& storage,
                                                                 SubscriptionId id) {
    GetStorage(storage).UniqueResourceCollected.Unsubscribe(id);
}

SubscriptionId SaveStorageMembers::SubscribeResourceLimitUpdatedEvent(const std::string& storage,
                                                                      ResourceLimitUpdatedHandler handler) {
    return GetStorage(storage).StorageLimitUpdated.Subscribe(std::move(handler));
}

void SaveStorageMembers::UnsubscribeResourceLimitUpdatedEvent(const std::string& storage, SubscriptionId id) {
    GetStorage(storage).StorageLimitUpdated.Unsubscribe(id);
}

// ---- currency shortcuts ----

void SaveStorageMembers::SetMoney(std::int32_t value, const std::string& placement) {
    SaveGroup<app::NimboGameSaveData>(Self()).SetCurrency(kMoney, value, placement);
}

std::int32_t SaveStorageMembers::ChangeMoney(std::int32_t diff, const std::string& placement) {
    return SaveGroup<app::NimboGameSaveData>(Self()).ChangeCurrency(kMoney, diff, placement);
}

void SaveStorageMembers::SetTickets(std::int32_t value, const std::string& placement) {
    SaveGroup<app::NimboGameSaveData>(Self()).SetCurrency(kTicket, value, placement);
}

std::int32_t SaveStorageMembers::ChangeTickets(std::int32_t diff, const std::string& placement) {
    // Read before the change, because the prompt depends on crossing from at least 1 ticket to
    // below 1.
    const std::int32_t held = SaveGroup<app::NimboGameSaveData>(Self()).GetCurrency(kTicket);
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Holding 2 and spending 2 gives 0 and may prompt; spending 1 leaves 1 and does not; with 0
    // held nothing prompts. The sum is taken in 64 bits so that a large diff cannot overflow the
    // comparison.
    if (gameSettings && gameSettings->AutoShowTicketsStore() && held > 0 && std::int64_t{held} + diff < 1) {
        if (ResourceStoragePlaySession* session = ResourceStoragePlaySession::Current()) {
            // A game session is required either way. The battle zone is asked about only when
            // there is a location, and then it blocks the prompt.
            bool allowed = session->HasLocation() ? !session->IsBattleZone() && session->HasGameSession()
                                                  : session->HasGameSession();
            if (allowed)
                session->ShowStoreTicketsScreen("not_enough", gameSettings->AutoShowTicketsStoreDelay());
        }
    }
    // Reached on every path: the prompt neither replaces nor delays the spending.
    return SaveGroup<app::NimboGameSaveData>(Self()).ChangeCurrency(kTicket, diff, placement);
}

// ---- resource emitters ----

void SaveStorageMembers::SetEmitterReviveTime(const std::string& id, DateTime time) {
    // Stored in UTC because the time left is measured against DeviceClock::UtcNow().
    _emittersToReviveTimeLeftMap2[id] = time.ToUniversalTime();
}

void SaveStorageMembers::RemoveEmitterTimingTrack(const std::string& id) {
    _emittersToReviveTimeLeftMap2.erase(id);
}

bool SaveStorageMembers::TryGetTimeLeftOfResourceEmitter(const std::string& id, float reviveTime,
                                                         bool rewindTimeFix, float& timeLeft) {
    timeLeft = -1.0f;
    auto it = _emittersToReviveTimeLeftMap2.find(id);
    if (it == _emittersToReviveTimeLeftMap2.end()) return false;
    const DateTime now = DeviceClock::UtcNow();
    // Converted again on reading, as loaded records enter the map without passing through
    // SetEmitterReviveTime.
    DateTime revive = it->second.ToUniversalTime();
    if (rewindTimeFix) {
        const DateTime cap = now.AddSeconds(reviveTime);
        if (revive > cap) {
            revive = cap;
            // Written back so the countdown can run. Otherwise a record 7200 seconds ahead with a
            // reviveTime of 60 would be capped afresh from each later `now` and stay at 60
            // seconds.
            it->second = cap;
        }
    }
    // Negative once the time has passed: a record 10 seconds old gives -10 and false. The record
    // stays until RemoveEmitterTimingTrack erases it.
    timeLeft = static_cast<float>((revive - now).TotalSeconds());
    return timeLeft > 0.0f;
}

bool SaveStorageMembers::GetEmitterHealth(const std::string& id, float& health) const {
    auto it = _emittersHealthMap2.find(id);
    if (it == _emittersHealthMap2.end()) {
        // The output is overwritten even without a record, so only the return value tells a
        // missing health from a stored 0.
        health = 0.0f;
        return false;
    }
    health = it->second;
    return true;
}

void SaveStorageMembers::SetEmitterHealth(const std::string& id, float value) {
    _emittersHealthMap2[id] = value;
}
void SaveStorageMembers::RemoveEmitterHealth(const std::string& id) {
    _emittersHealthMap2.erase(id);
}

// ---- switches ----

void SaveStorageMembers::SetIsMultiConverterEnabled(bool value) {
    // Setting the same value again raises nothing. The field is written before the event, so
    // handlers already read the new state.
    if (_isMultyConverterEnabled == value) return;
    _isMultyConverterEnabled = value;
    if (value) MultiConverterEnabled();
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveStorageMembers, WF_FIELD(_emittersToReviveTimeLeftMap2),
                       WF_FIELD(_emittersHealthMap2),
                       WF_FIELD(_resourceStorages, ser::Converter<ResourceStorageContainersConverter>()),
                       WF_FIELD(_isMultyConverterEnabled))

}  // namespace wf::storage
