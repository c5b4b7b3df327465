#pragma once
// Counters bound to saved amounts: a ResourceCounter follows one type of one saved storage (the hero's
// bag, a storehouse), the currency total when it shows a currency of the bag, and on comparable counters
// also the storage's capacity ("25/100"). The HUD header's controller keeps its money, gems, tickets and
// scrolls counters in step with the bag and the currencies, and shows the gems and scrolls counters for
// good once the player first has some.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/lark/TemplateInstanceList.h"
#include "economy/receivers/ResourceIndicator.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "scene/deferred/DeferredComponent.h"
#include "scene/ids/EntityId.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::storage {
class SaveStorageMembers;
}

namespace wf::economy {

class ResourceCounter : public ResourceIndicator {
public:
    // Binds the counter to the storage the entity id names, then initializes it.
    void Initialize(scene::EntityId* entityId);
    // Once until the next disable: follows the storage (and the currency, and the capacity on comparable
    // counters) and shows the stored amount.
    virtual void Initialize();
    bool IsInitialized() const { return _initialized; }
    // The storage is the hero's bag and the type one of its currencies.
    bool IsTrackingCurrency() const;
    int Destination() const { return _destination; }

    void OnResourceUpdated(settings::ResourceType type, int count, int previous,
                           const std::string& placement);
    void OnResourceLimitUpdated(int limit);
    void CurrencyChanged(storage::Currency currency, int total, int delta, const std::string& placement);

    // Comparable counters print the count against the capacity ("25/100").
    std::string GetCounterText() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::string& StorageId() const;
    void UnsubscribeLimit();

    Ref<scene::EntityId> _enityId;
    int _destination = 0;
    bool _initialized = false;
    StorageUpdatesSubscription _storageUpdates;
    EventConnection _currency;
    std::weak_ptr<storage::SaveStorageMembers> _limitSave;
    std::string _limitStorage;
    SubscriptionId _limitSubscription{};

public:
    WF_SERIALIZABLE_DERIVED(ResourceCounter, ResourceIndicator, WF_FIELD(_enityId))
};

// The same counter as a separate template for world canvases.
class WorldResourceCounter : public ResourceCounter {
public:
    WF_SERIALIZABLE_DERIVED(WorldResourceCounter, ResourceCounter)
};

// A list of resource counters made from one counter template: a screen shows one counter per resource and
// binds each to its storage as it fills the list.
class ResourceCountersList : public lark::TemplateInstanceList<ResourceCounter> {
public:
    WF_SERIALIZABLE_BASES(ResourceCountersList, lark::TemplateInstanceList<ResourceCounter>)
};

class HeaderResourceCountersController : public scene::DeferredComponent {
public:
    // Sets every counter from the bag, then follows the bag and the currencies.
    void InitializeCounters();
    void DeinitializeCounters();
    // Another save was applied.
    void ReinitGameSave() { InitializeCounters(); }
    void InitializeCounter(ResourceIndicator* counter);
    void InitializeCounter(ResourceIndicator* counter, settings::ResourceType type, int count);
    void OnResourceUpdated(settings::ResourceType type, int count, int previous = 0,
                           const std::string& placement = {});
    void CurrencyChanged(storage::Currency currency, int total, int delta, const std::string& placement);

    bool IsTicketsCounterVisible() const { return _isTicketsCounterVisible; }
    bool IsScrollsCounterVisible() const { return _isScrollsCounterVisible; }
    bool IsGemsCounterVisible() const { return _isGemsCounterVisible; }
    // The four counters, in the order they are set: tickets, scrolls, gems, money.
    std::vector<ResourceIndicator*> Counters() const {
        return {_ticketsCounter.Get(), _scrollsCounter.Get(), _gemsCounter.Get(), _moneyCounter.Get()};
    }

    // For headers built in code.
    void SetCounters(ResourceIndicator* tickets, ResourceIndicator* scrolls, ResourceIndicator* gems,
                     ResourceIndicator* money) {
        _ticketsCounter.Reset(tickets);
        _scrollsCounter.Reset(scrolls);
        _gemsCounter.Reset(gems);
        _moneyCounter.Reset(money);
    }

protected:
    void DeferredEnable() override { InitializeCounters(); }
    void DeferredDisable() override { DeinitializeCounters(); }

private:
    void UpdateVisibility(settings::ResourceType type);

    Ref<ResourceIndicator> _ticketsCounter;
    Ref<ResourceIndicator> _scrollsCounter;
    Ref<ResourceIndicator> _gemsCounter;
    Ref<ResourceIndicator> _moneyCounter;
    bool _isTicketsCounterVisible = false;
    bool _isScrollsCounterVisible = false;
    bool _isGemsCounterVisible = false;
    StorageUpdatesSubscription _bagUpdates;
    EventConnection _currency;

public:
    WF_SERIALIZABLE(HeaderResourceCountersController, WF_FIELD(_ticketsCounter), WF_FIELD(_scrollsCounter),
                    WF_FIELD(_gemsCounter), WF_FIELD(_moneyCounter))
};

}  // namespace wf::economy
