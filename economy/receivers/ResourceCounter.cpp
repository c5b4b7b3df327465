/*
 * Carries saved amounts into the indicators on screen. A ResourceCounter reads its storage once
 * when it is initialized and then lives on events, each of which is filtered by resource type and
 * ends in SetCount. Disabling drops the subscriptions, and enabling binds and reads again, so
 * changes made in between are not lost. The header controller does the same for four counters at
 * once and also decides which of them are visible, partly from flags kept in the save.
 */
#include "economy/receivers/ResourceCounter.h"

#include "app/core/AANotationNumberFormatter.h"
#include "app/save/NimboGameSaveData.h"
#include "economy/resources/ResourceExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {

// StorageId returns a reference, so its fallback has to be an object that outlives the call; a
// local string would dangle.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- ResourceCounter ----

const std::string& ResourceCounter::StorageId() const {
    scene::EntityId* entityId = _enityId.Get();
    return entityId ? entityId->Id() : EmptyText();
}

// Both conditions are needed: the same resource type held in a storehouse is an ordinary stored
// amount, not the player's currency total.
bool ResourceCounter::IsTrackingCurrency() const {
    return StorageId() == ResourceStorage::PlayerStorageName &&
           storage::ResourceStorageContainer::IsCurrency(ResourceType());
}

// Disable a bound counter before giving it another storage: while it is initialized, the call
// below returns at once and the earlier subscriptions stay.
void ResourceCounter::Initialize(scene::EntityId* entityId) {
    _enityId.Reset(entityId);
    Initialize();
}

void ResourceCounter::Initialize() {
    if (_initialized) return;
    // Set before the checks below, so a call that finds no save or no storage id also counts as
    // done until OnDisable clears the flag.
    _initialized = true;
    SetResourceType(ResourceType());
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    auto currencies = storage::SaveGroup<app::NimboGameSaveData>();
    const std::string& id = StorageId();
    if (!save || !currencies || id.empty()) return;
    // The subscription is for the whole storage, so updates of other types arrive too and
    // OnResourceUpdated drops them. The lambda holds this, which is why OnDisable has to
    // unsubscribe.
    _storageUpdates.Subscribe(
        id, [this](settings::ResourceType type, int count, int previous, const std::string& placement) {
            OnResourceUpdated(type, count, previous, placement);
        });
    if (IsTrackingCurrency()) {
        _currency = currencies->CurrencyChanged.Connect(
            [this](int currency, std::int32_t total, std::int32_t delta, const std::string& placement) {
                CurrencyChanged(static_cast<storage::Currency>(currency), total, delta, placement);
            });
    }
    if (Type() == ResourceIndicatorType::Comparable) {
        UnsubscribeLimit();
        // The save and the id are remembered as they are now, so that UnsubscribeLimit goes back
        // to the same save with the same id even if the current save or the entity's id has
        // changed since.
        _limitSave = save;
        _limitStorage = id;
        _limitSubscription = save->SubscribeResourceLimitUpdatedEvent(
            id, [this](int limit) { OnResourceLimitUpdated(limit); });
        // The capacity is read before the SetCount below, because the text is made from both
        // numbers. The other way round, the first text would show the old capacity.
        _destination = save->GetResourcesLimit(id);
    }
    SetCount(save->GetResource(id, ResourceType()));
    RebuildLayout();
}

void ResourceCounter::OnResourceUpdated(settings::ResourceType type, int count, int /*previous*/,
                                        const std::string& /*placement*/) {
    if (type == ResourceType()) SetCount(count);
}

void ResourceCounter::OnResourceLimitUpdated(int limit) {
    _destination = limit;
    // Setting the same count again rewrites the text without a bounce: at 25 pieces a capacity
    // going from 100 to 150 turns "25/100" into "25/150".
    SetCount(Count());
}

void ResourceCounter::CurrencyChanged(storage::Currency currency, int total, int /*delta*/,
                                      const std::string& /*placement*/) {
    // A currency that has no matching resource type gives an empty optional and is ignored. The
    // total is absolute, so the count is replaced and not added to.
    const std::optional<settings::ResourceType> type = ResourceExtensions::ToResource(currency);
    if (type && *type == ResourceType()) SetCount(total);
}

std::string ResourceCounter::GetCounterText() const {
    if (Type() != ResourceIndicatorType::Comparable) return ResourceIndicator::GetCounterText();
    return Formatter().FormatNumber(static_cast<std::int32_t>(Count()), 1) + "/" +
           Formatter().FormatNumber(static_cast<std::int32_t>(_destination), 1);
}

void ResourceCounter::OnEnable() {
    ResourceIndicator::OnEnable();
    // Without an entity id there is nothing to bind yet; such a counter waits for
    // Initialize(entityId). With one, it rebinds on each enable and picks up what changed while it
    // was off.
    if (_enityId) Initialize();
}

void ResourceCounter::OnDisable() {
    ResourceIndicator::OnDisable();
    // Clearing the flag lets the next OnEnable bind again. Left set, the counter would come back
    // with its old number and no subscriptions.
    _initialized = false;
    _currency.Disconnect();
    _storageUpdates.Unsubscribe();
    UnsubscribeLimit();
}

void ResourceCounter::UnsubscribeLimit() {
    // The save is held weakly, so a counter does not keep a replaced save alive. If that save is
    // gone, there is nothing left to unsubscribe from.
    if (auto save = _limitSave.lock(); save && _limitSubscription)
        save->UnsubscribeResourceLimitUpdatedEvent(_limitStorage, _limitSubscription);
    _limitSave.reset();
    // Clearing the handle makes a second call harmless, which matters because both Initialize and
    // OnDisable come through here.
    _limitSubscription = {};
}

// ---- HeaderResourceCountersController ----

void HeaderResourceCountersController::InitializeCounters() {
    // Dropping the old subscriptions first lets this run again for another save without the
    // handlers being connected to both.
    DeinitializeCounters();
    for (ResourceIndicator* counter :
         {_ticketsCounter.Get(), _scrollsCounter.Get(), _gemsCounter.Get(), _moneyCounter.Get()})
        InitializeCounter(counter);
    auto currencies = storage::SaveGroup<app::NimboGameSaveData>();
    // The counters have been set by now, so without the currency data they show what was read but
    // follow nothing.
    if (!currencies) return;
    _bagUpdates.Subscribe(
        std::string(ResourceStorage::PlayerStorageName),
        [this](settings::ResourceType type, int count, int previous, const std::string& placement) {
            OnResourceUpdated(type, count, previous, placement);
        });
    _currency = currencies->CurrencyChanged.Connect(
        [this](int currency, std::int32_t total, std::int32_t delta, const std::string& placement) {
            CurrencyChanged(static_cast<storage::Currency>(currency), total, delta, placement);
        });
}

void HeaderResourceCountersController::DeinitializeCounters() {
    _bagUpdates.Unsubscribe();
    _currency.Disconnect();
}

void HeaderResourceCountersController::InitializeCounter(ResourceIndicator* counter) {
    if (!counter) return;
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    const settings::ResourceType type = counter->ResourceType();
    // Without a save the counter starts at 0 instead of keeping the number it had.
    const int count = save ? save->GetResource(std::string(ResourceStorage::PlayerStorageName), type) : 0;
    InitializeCounter(counter, type, count);
}

void HeaderResourceCountersController::InitializeCounter(ResourceIndicator* counter,
                                                         settings::ResourceType type, int count) {
    if (!counter) return;
    // Init shows the value without a bounce, unlike SetCount. It has to come before
    // UpdateVisibility, which reads the counter's count.
    counter->Init(type, count);
    UpdateVisibility(type);
}

void HeaderResourceCountersController::OnResourceUpdated(settings::ResourceType type, int count,
                                                         int /*previous*/, const std::string& /*placement*/) {
    using enum settings::ResourceType;
    ResourceIndicator* counter = nullptr;
    switch (type) {
        case Money:
            // Money returns before UpdateVisibility, so its counter stays as active or inactive as
            // the scene placed it.
            if (_moneyCounter) _moneyCounter->SetCount(count);
            return;
        case Gold:
            counter = _gemsCounter.Get();
            break;
        case Ticket:
            counter = _ticketsCounter.Get();
            break;
        case Scroll:
            counter = _scrollsCounter.Get();
            break;
        default:
            return;
    }
    // The count goes in first, because UpdateVisibility decides from it: the other way round, the
    // first gem would leave its counter hidden until the next change.
    if (counter) counter->SetCount(count);
    UpdateVisibility(type);
}

void HeaderResourceCountersController::CurrencyChanged(storage::Currency currency, int total, int /*delta*/,
                                                       const std::string& /*placement*/) {
    // Currency events join the path of the bag updates, so both kinds of source give the same text
    // and visibility.
    if (const std::optional<settings::ResourceType> type = ResourceExtensions::ToResource(currency))
        OnResourceUpdated(*type, total);
}

void HeaderResourceCountersController::UpdateVisibility(settings::ResourceType type) {
    using enum settings::ResourceType;
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    // A counter once shown for good stays shown; otherwise the saved flag turns on with the first unit.
    // The flag is read and set through lambdas on the save rather than member pointers of its groups
    // converted to the save's, which the sanitized build reports as calls on a wrong type.
    auto shownForGood = [&save](ResourceIndicator* counter, bool& visible,
                                bool (*enabled)(const storage::SaveCoreMembers&),
                                void (*enable)(storage::SaveCoreMembers&)) {
        if (visible || !counter) return;
        // The flag is turned on in the save and then read back. For gems going 0, 1, 0 the counter
        // is hidden, then shown as the flag is set, and at the last 0 it stays, since visible
        // already returns above. Without a save it remains hidden whatever the count.
        if (save && counter->Count() > 0) enable(*save);
        visible = save && enabled(*save);
        counter->GetGameObject().SetActive(visible);
    };
    switch (type) {
        case Ticket:
            if (ResourceIndicator* counter = _ticketsCounter.Get()) {
                // Tickets have no saved flag, so this counter disappears again at 0.
                _isTicketsCounterVisible = counter->Count() > 0;
                counter->GetGameObject().SetActive(_isTicketsCounterVisible);
            }
            break;
        case Gold:
            shownForGood(
                _gemsCounter.Get(), _isGemsCounterVisible,
                [](const storage::SaveCoreMembers& s) { return s.GemsCounterEnabled(); },
                [](storage::SaveCoreMembers& s) { s.SetGemsCounterEnabled(true); });
            break;
        case Scroll:
            shownForGood(
                _scrollsCounter.Get(), _isScrollsCounterVisible,
                [](const storage::SaveCoreMembers& s) { return s.ScrollsCounterEnabled(); },
                [](storage::SaveCoreMembers& s) { s.SetScrollsCounterEnabled(true); });
            break;
        default:
            break;
    }
}

}  // namespace wf::economy

// The quoted name is what a document writes as a component's "type", so changing it would stop
// existing documents from finding the class.
WF_COMPONENT(wf::economy::ResourceCounter, "ResourceCounter");

WF_COMPONENT(wf::economy::WorldResourceCounter, "WorldResourceCounter");

WF_COMPONENT(wf::economy::ResourceCountersList, "ResourceCountersList");

WF_COMPONENT(wf::economy::HeaderResourceCountersController, "HeaderResourceCountersController");
