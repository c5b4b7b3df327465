#pragma once
// The save's resource storages and currencies: every resource amount of the game, grouped in storages by
// id ("PlayerStorage" for what the hero carries, a scene object's entity id for the others), the money
// and ticket shortcuts over the currency list, the revive times and health of resource emitters, the
// multi-converter switch and the development switches that are never stored.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::storage {

class GameSaveData;

class SaveStorageMembers {
    // The data-version migrations rewrite obsolete and current members in place.
    friend class GameSaveData;

public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveStorageMembers();
    ~SaveStorageMembers();

    // The resource types whose first addition to the player's storage does not switch the
    // multi-converter on.
    static const std::vector<ResourceType>& IgnoreMulticonvert();

    // ---- storages by id (an unknown id makes a new storage) ----

    ResourceStorageContainer& GetStorage(const std::string& id);
    void RemoveStorage(const std::string& id);
    // The storage under `from`, with its handlers, is stored under `to` instead, replacing any storage
    // there; false, with nothing changed, when there is none under `from`.
    bool MoveStorage(const std::string& from, const std::string& to);
    const ResourceStorageContainers& ResourceStorages() const { return _resourceStorages; }

    // Adds what fits (everything with force); returns the amount added. The first positive addition to the
    // player's storage of a type outside IgnoreMulticonvert() switches the multi-converter on, even when
    // nothing fits.
    int AddResource(const std::string& storage, ResourceType type, int count, const std::string& placement,
                    bool force = false);
    void RemoveResource(const std::string& storage, ResourceType type, int count,
                        const std::string& placement);
    int GetResource(const std::string& storage, ResourceType type);
    int GetAvailablePlace(ResourceType type, const std::string& storage);
    int GetResourcesTotal(const std::string& storage);
    int GetResourcesLimit(const std::string& storage);
    void SetResourcesLimit(const std::string& storage, int count);
    std::vector<ResourceType> GetResourceTypes(const std::string& storage);
    const std::map<ResourceType, int>& GetResources(const std::string& storage);
    const std::set<ResourceType>& GetUniqueResourceTypes(const std::string& storage);
    // The types of the player's storage, then Money and Gold.
    std::vector<ResourceType> GetKnownResources();
    void ClearStorage(const std::string& storage);
    void RecalculateStorageResources(const std::string& storage);
    // Total at or above the limit; a storage limited to 0 is never full.
    bool IsStorageFull(const std::string& storage);

    // Handlers of one storage's events; they live in memory only and go with a storage that is replaced.
    using ResourceUpdatedHandler = std::function<void(ResourceType, int, int, const std::string&)>;
    using UniqueResourceCollectedHandler = std::function<void(ResourceType)>;
    using ResourceLimitUpdatedHandler = std::function<void(int)>;
    SubscriptionId SubscribeResourceUpdatedEvent(const std::string& storage, ResourceUpdatedHandler handler);
    void UnsubscribeResourceUpdatedEvent(const std::string& storage, SubscriptionId id);
    SubscriptionId SubscribeUniqueResourceCollectedEvent(const std::string& storage,
                                                         UniqueResourceCollectedHandler handler);
    void UnsubscribeUniqueResourceCollectedEvent(const std::string& storage, SubscriptionId id);
    SubscriptionId SubscribeResourceLimitUpdatedEvent(const std::string& storage,
                                                      ResourceLimitUpdatedHandler handler);
    void UnsubscribeResourceLimitUpdatedEvent(const std::string& storage, SubscriptionId id);

    // ---- currency shortcuts ----

    void SetMoney(std::int32_t value, const std::string& placement);
    std::int32_t ChangeMoney(std::int32_t diff, const std::string& placement);
    void SetTickets(std::int32_t value, const std::string& placement);
    // Spending the last tickets first asks the play session to offer the tickets store, when the settings
    // ask for it and the level allows it.
    std::int32_t ChangeTickets(std::int32_t diff, const std::string& placement);

    // ---- resource emitters ----

    void SetEmitterReviveTime(const std::string& id, DateTime time);
    void RemoveEmitterTimingTrack(const std::string& id);
    // Seconds until the emitter revives (-1 without a record); true while that is above 0. With
    // rewindTimeFix a stored time further than reviveTime seconds ahead of the device clock is pulled back
    // to that (a clock that was set back).
    bool TryGetTimeLeftOfResourceEmitter(const std::string& id, float reviveTime, bool rewindTimeFix,
                                         float& timeLeft);
    bool GetEmitterHealth(const std::string& id, float& health) const;
    void SetEmitterHealth(const std::string& id, float value);
    void RemoveEmitterHealth(const std::string& id);

    // ---- switches ----

    bool IsMultiConverterEnabled() const { return _isMultyConverterEnabled; }
    // Raises MultiConverterEnabled when the switch turns on.
    void SetIsMultiConverterEnabled(bool value);
    Event<> MultiConverterEnabled;

    // Development: resource receivers treat whoever delivers as holding the largest amount of every type.
    bool IsResourceReceiversDevMode() const { return _isResourceReceiversDevMode; }
    void SetIsResourceReceiversDevMode(bool value) { _isResourceReceiversDevMode = value; }
    // Development: how far the local-time clock of the save's time query is moved forward.
    int DaysToShift() const { return _daysToShift; }
    void SetDaysToShift(int value) { _daysToShift = value; }
    int HoursToShift() const { return _hoursToShift; }
    void SetHoursToShift(int value) { _hoursToShift = value; }
    int MinutesToShift() const { return _minutesToShift; }
    void SetMinutesToShift(int value) { _minutesToShift = value; }

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    std::map<std::string, DateTime> _emittersToReviveTimeLeftMap2;
    std::map<std::string, float> _emittersHealthMap2;
    ResourceStorageContainers _resourceStorages;
    bool _isMultyConverterEnabled = false;

    // Never stored.
    bool _isResourceReceiversDevMode = false;
    int _daysToShift = 0;
    int _hoursToShift = 0;
    int _minutesToShift = 0;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveStorageMembers)
};

}  // namespace wf::storage
