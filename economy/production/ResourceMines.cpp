/*
 * Moves resources between storages through routines that run tick by tick, and keeps each mine's
 * production tied to a saved record. The record holds the clock, interval and multiplier, so the
 * mining loop, the crediting of time away and the upgrade handlers all act on the same state. A
 * mine is set up in Awake, which follows the limit and rate, and starts mining in OnEnable; the
 * produced stock then leaves through the sender's routines or through a gem mine's direct grant.
 * Code that changes a rate or a limit first settles the time already elapsed, because the record
 * keeps no history of earlier values. Handlers that capture a component are released when it is
 * disabled or destroyed.
 */
#include "economy/production/ResourceMines.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "economy/resources/Resource.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsService.h"
#include "settings/GameSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/ShopSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {

// Ceiling for both streak counters, well below INT_MAX, so that streak + 1 cannot overflow during
// a very long stay.
constexpr int kMaxStreak = 1'073'741'823;

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. The clamp comes before the
// cast because converting a double outside the int range is undefined behaviour.
int Truncated(double value) {
    return static_cast<int>(
        std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// A collector's object, read through its handle: a destroyed collector ends the routine.
bool Gone(const std::shared_ptr<ObjectHandle>& alive) {
    return !alive || !alive->object;
}

}  // namespace

// ---- ResourceSender ----

bool ResourceSender::TrySend(ResourceCollector& collector, const std::vector<ResourceType>& types,
                             int count) {
    // Without either storage nothing moves and the result is false, which also sends the caller's
    // streak back to 0.
    ResourceStorage* own = _resourceStorage.Get();
    ResourceStorage* bag = collector.GetResourceStorage();
    if (!own || !bag) return false;
    bool sent = false;
    for (ResourceType type : types) {
        // The smallest of three bounds wins: with a count of 10, 7 held and room for 4, n is 4.
        // The count applies to each type separately, so two types at a count of 10 can move up to
        // 20 in one call.
        const int n = std::min({count, own->GetResource(type), bag->GetAvailablePlace(type)});
        if (n < 1) continue;
        // Only what the bag reports as added is taken from the sender, so anything the bag turns
        // down stays in this storage instead of being lost.
        const int added = bag->AddResource(type, n, _placement, false);
        own->RemoveResource(type, added);
        Resource::CreateTransfer(type, *this, collector, nullptr);
        _sent += added;
        sent = sent || added > 0;
    }
    return sent;
}

void ResourceSender::OnBeginInteraction(ResourceCollector& collector) {
    // A repeated begin for a collector already being served is ignored; a second routine would
    // double its rate, and the map has room for one handle per collector.
    if (_receivingRoutines.contains(&collector)) return;
    _sent = 0;
    // The map entry exists before the routine starts. References into a std::map stay valid when
    // other entries are added or removed, so writing through it after StartRoutine is sound as
    // long as this entry remains.
    Sending& sending = _receivingRoutines[&collector];
    sending.alive = collector.Handle();
    sending.routine = StartRoutine(ReceivingRoutine(&collector, sending.alive));
    OnSendingStarted.Invoke();
}

void ResourceSender::OnEndInteraction(ResourceCollector& collector) {
    auto it = _receivingRoutines.find(&collector);
    if (it != _receivingRoutines.end()) {
        // The handle is copied out first because erasing the entry invalidates the iterator.
        RoutineHandle routine = it->second.routine;
        _receivingRoutines.erase(it);
        StopRoutine(routine);
    }
    // A visit that moved nothing ends here, with neither the event nor the interstitial.
    if (_sent < 1) return;
    // Listeners run before the count is cleared, so they can still read the amount through Sent().
    // Clearing it afterwards keeps a second end from raising the event again for the same goods.
    EndSendInteraction.Invoke();
    _sent = 0;
    if (const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance())
        ads->ShowInterstitial(std::string(kGetResourcesInterstitial),
                              [](const services::IAdsImpressionResult&) {});
}

void ResourceSender::StopAllSending() {
    // The map is moved out so that the member is already empty while the routines are being
    // stopped. A moved-from map is valid but has unspecified contents, hence the explicit clear.
    // Neither EndSendInteraction nor the interstitial is triggered on this path.
    auto routines = std::move(_receivingRoutines);
    _receivingRoutines.clear();
    for (auto& [collector, sending] : routines) StopRoutine(sending.routine);
}

void ResourceSender::OnDisable() {
    StopAllSending();
    ResourceCollectorTrigger::OnDisable();
}

// The handle is taken by value, so the coroutine frame owns a copy across every wait. The raw
// collector pointer may be used after a wait only once that handle has shown that the object still
// exists.
Routine ResourceSender::ReceivingRoutine(ResourceCollector* collector, std::shared_ptr<ObjectHandle> alive) {
    // The interval and the type list are read once per visit; a change to either takes effect when
    // the collector next enters.
    const float tick = collector->ExchangeInterval();
    std::vector<ResourceType> types = _resourceTypes;
    // An empty configured list means every type the storage reports at this moment, in the order
    // it reports them.
    if (types.empty())
        if (ResourceStorage* own = _resourceStorage.Get()) types = own->GetResourceTypes();
    // Counts consecutive successful ticks. One tick that moves nothing, because the bag is full or
    // the storage is empty, drops the amount back to the first step, but the routine keeps trying
    // until the collector leaves.
    int streak = 0;
    while (!Gone(alive)) {
        if (TrySend(*collector, types, scene::Helpers::TransferResourceIncrement(streak)))
            streak = std::min(streak + 1, kMaxStreak);
        else
            streak = 0;
        co_await WaitForSeconds{tick};
    }
}

// ---- ResourceMineNPC ----

void ResourceMineNPC::SetWorking(bool value) {
    // The trigger is fired on a change only, so the mining loop can call this every frame without
    // restarting the animation. OnEnable clears the flag, so the first call with true after
    // enabling fires "Working" again.
    if (value == _working) return;
    _working = value;
    if (Animator* animator = _animator.Get()) animator->SetTrigger(value ? "Working" : "Idle");
}

// ---- ResourceMine ----

bool ResourceMine::IsGem() const {
    // Decides which half of SetUp runs: these four types follow saved upgrade levels, the others
    // follow gameplay values and the plain mine settings.
    return _resourceType == ResourceType::Sapphire || _resourceType == ResourceType::Emerald ||
           _resourceType == ResourceType::Ruby || _resourceType == ResourceType::Crystal;
}

const std::string& ResourceMine::DedicatedId() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string unknown = "Unknown";
    scene::EntityId* id = _dedicatedId.Get();
    return id ? id->Id() : unknown;
}

storage::ResourceMineContainer* ResourceMine::Container() {
    // The record is looked up until it is first found and then cached. Its key is the storage's
    // id, so the storage has to be set before the first successful call; a later SetStorage leaves
    // this pointer as it is.
    if (_container) return _container;
    ResourceStorage* storage = Storage();
    auto save = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!storage || !save) return nullptr;
    _container = &save->GetResourceMineContainer(storage->Id());
    return _container;
}

bool ResourceMine::IsWorking() const {
    ResourceStorage* storage = Storage();
    return storage && storage->GetAvailablePlace(_resourceType) >= 1 && GetGameObject().ActiveInHierarchy();
}

void ResourceMine::SetLimit(int value) {
    if (ResourceStorage* storage = Storage()) storage->SetResourceLimit(value);
}

void ResourceMine::ValidatePerformance() {
    storage::ResourceMineContainer* container = Container();
    ResourceStorage* storage = Storage();
    if (!container || !storage) return;
    container->ProcessMineResources(storage->Id(), _resourceType, storage->PlacementId());
}

void ResourceMine::ValidateCapacity() {
    ResourceStorage* storage = Storage();
    storage::ResourceMineContainer* container = Container();
    // Any free place leaves the clock untouched, so a cycle in progress is kept.
    if (!storage || !container || storage->GetAvailablePlace(_resourceType) > 0) return;
    container->UpdateLastIterationTime(0);
    UpdateTimer(0);
}

void ResourceMine::UpdateTimer(float secondsLeft) {
    Text* text = _timer.Get();
    // The text is written only while it is visible, and a negative remainder is shown as zero.
    if (text && text->IsActiveAndEnabled())
        scene::Helpers::SetTimerText(*text, TimeSpan::FromSeconds(std::max(0.0f, secondsLeft)));
    const storage::ResourceMineContainer* container = Container();
    // The check for a positive interval prevents a division by zero. With an interval of 30 and 12
    // seconds left, the progress is 0.4.
    if (ui::ResourceReviveTimer* radial = _diagramTimer.Get();
        radial && container && container->Interval() > 0)
        radial->SetProgress(secondsLeft / container->Interval());
}

const settings::SpecialMineSettings* ResourceMine::GemSettings() const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    return settings && core ? settings->GetSpecialMineSettings(_resourceType, core->SpecialMineDataVersion())
                            : nullptr;
}

void ResourceMine::ForceUpdateCapacity() {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    const settings::SpecialMineSettings* gem = GemSettings();
    if (!farm || !gem) return;
    // Applies the same value as the capacity handler in SetUp, but on demand, reading the level
    // from the save instead of receiving it.
    SetLimit(Truncated(
        gem->GetCapacitySettings(farm->SpecialMineCapacity().GetLevelIndex(_resourceType)).Value()));
}

void ResourceMine::Awake() {
    ResourceSender::Awake();
    SetUp();
}

void ResourceMine::SetUp() {
    if (_setUp) return;
    // Set before the early returns, so a setup that finds no save or no tables is not tried again.
    _setUp = true;
    storage::ResourceMineContainer* container = Container();
    if (!container) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    session::GameplayData* gameplay = session::GameplayData::Instance();
    // A factor on the interval, not on the amount: 0.5 makes a batch arrive twice as often. It is
    // read once here, and the gem speed handler keeps its own copy.
    const float speed = gameplay ? gameplay->GetResourceProduceTimeDeduceMultyplier(_resourceType) : 1.0f;
    if (IsGem()) {
        auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
        if (!farm || !GemSettings()) {
            Debug::LogError("Gem mine '" + GetGameObject().Name() +
                            "' has no level tables; it does not produce.");
            return;
        }
        // Tells OnDestroy that the three subscription ids below are real; on the failed path above
        // it stays false.
        _gemSubscribed = true;
        // The tables are looked up at each change: a remote configuration may have replaced them.
        _gemCapacity = farm->SpecialMineCapacity().SubscribeLevelChanged(_resourceType, [this](int level) {
            // The check runs under the old limit. A mine holding 10 of 10 has its clock zeroed
            // before the limit rises to 20; with the order reversed it would already have room,
            // and the time spent full could be credited.
            ValidateCapacity();
            if (const settings::SpecialMineSettings* gem = GemSettings())
                SetLimit(Truncated(gem->GetCapacitySettings(level).Value()));
        });
        _gemProduction =
            farm->SpecialMineProduction().SubscribeLevelChanged(_resourceType, [this](int level) {
                // Intervals completed before the upgrade are credited with the old multiplier
                // first; otherwise they would pay out at the new one.
                ValidatePerformance();
                const settings::SpecialMineSettings* gem = GemSettings();
                if (storage::ResourceMineContainer* c = Container(); c && gem)
                    c->SetMultiplier(gem->GetProductionSettings(level).Value());
            });
        _gemSpeed = farm->SpecialMineSpeed().SubscribeLevelChanged(_resourceType, [this, speed](int level) {
            // Elapsed time is settled under the old interval before it changes, since a shorter
            // one would count more batches in the same past time.
            ValidatePerformance();
            const settings::SpecialMineSettings* gem = GemSettings();
            if (storage::ResourceMineContainer* c = Container(); c && gem)
                c->SetInterval(gem->GetSpeedSettings(level).Value() * 3600.0f * speed);
        });
        return;
    }
    if (gameplay) {
        // Water mines each follow an upgrade value of their own, chosen by DedicatedId, while
        // mines of another type share one value for that type.
        _capacityValue =
            _resourceType == ResourceType::Water
                ? &gameplay->GetDedicatedUpgradeValue(DedicatedId(), settings::UpgradeType::WaterWellCapacity)
                : gameplay->GetCapacityValue(_resourceType);
    }
    // Without a capacity value the storage gets the fixed limit, and the record's multiplier and
    // interval are left as they were.
    if (!_capacityValue) {
        SetLimit(kNoCapacityLimit);
        return;
    }
    // The value belongs to the gameplay data, so this reference is what later tells OnDestroy
    // whether the pointer may still be used.
    _capacityOwner.Reset(gameplay);
    _capacitySubscription = _capacityValue->Subscribe([this](float value) { SetLimit(Truncated(value)); });
    const settings::ResourceMineSettings* mine =
        settings ? settings->GetResourceMineSettings(_resourceType) : nullptr;
    // A plain mine yields one unit per interval; its rate lies entirely in the interval.
    container->SetMultiplier(1.0f);
    // Converts a rate into seconds per unit: 12 per minute with a speed factor of 0.5 gives 60 /
    // 12 * 0.5 = 2.5 seconds. A zero rate or missing settings would leave nothing to divide by, so
    // the record keeps its interval.
    if (mine && mine->ResourcesPerMinute() > 0)
        container->SetInterval(60.0f / mine->ResourcesPerMinute() * speed);
    // Comes last so that the time away is credited against the limit, multiplier and interval just
    // set.
    ValidatePerformance();
}

void ResourceMine::OnEnable() {
    ResourceSender::OnEnable();
    RestartMining();
}

void ResourceMine::OnApplicationPause(bool paused) {
    ResourceSender::OnApplicationPause(paused);
    // Coming back from the background restarts the loop, whose opening steps credit the time spent
    // there. An inactive mine is skipped because OnEnable does the same once it is enabled.
    if (!paused && IsActiveAndEnabled()) RestartMining();
}

void ResourceMine::OnDestroy() {
    StopAllSending();
    // The handler captures this mine, so it must not outlive it. If the gameplay data has already
    // gone, the value went with it and the pointer must not be touched.
    if (_capacityValue && _capacityOwner) _capacityValue->Unsubscribe(_capacitySubscription);
    _capacityValue = nullptr;
    if (_gemSubscribed)
        if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>()) {
            // These handlers capture the mine too and live in the save, which outlasts a scene
            // object; left subscribed, the next level change would call into a destroyed mine.
            farm->SpecialMineCapacity().UnsubscribeLevelChanged(_resourceType, _gemCapacity);
            farm->SpecialMineProduction().UnsubscribeLevelChanged(_resourceType, _gemProduction);
            farm->SpecialMineSpeed().UnsubscribeLevelChanged(_resourceType, _gemSpeed);
        }
    _gemSubscribed = false;
}

void ResourceMine::RestartMining() {
    // Stopping the previous routine first keeps a single loop per mine; two would both add batches
    // on the same clock.
    StopRoutine(_miningRoutine);
    _miningRoutine = StartRoutine(MiningRoutine());
}

Routine ResourceMine::MiningRoutine() {
    // Moves the crediting out of the OnEnable or resume call and into the next frame.
    co_await NextFrame{};
    // Crediting goes first because it may fill the storage. The capacity check then sees that and
    // zeroes the part of an interval that was carried over.
    ValidatePerformance();
    ValidateCapacity();
    if (ui::ResourceReviveTimer* radial = _diagramTimer.Get()) radial->HideTimer();
    while (true) {
        storage::ResourceMineContainer* container = Container();
        ResourceStorage* storage = Storage();
        // Ends the loop altogether; only RestartMining, on the next enable or resume, starts it
        // again.
        if (!container || !storage) co_return;
        if (storage->GetAvailablePlace(_resourceType) < 1) {
            if (Animation* animation = _animation.Get(); animation && animation->IsPlaying())
                animation->Stop();
            if (ResourceMineNPC* npc = _npc.Get()) npc->SetWorking(false);
            // Repeated on every frame while full, so once a place is freed a whole interval has to
            // pass before the next batch.
            container->UpdateLastIterationTime(0);
            co_await NextFrame{};
            continue;
        }
        if (Animation* animation = _animation.Get(); animation && !animation->IsPlaying()) animation->Play();
        if (ResourceMineNPC* npc = _npc.Get()) npc->SetWorking(true);
        if (ui::ResourceReviveTimer* radial = _diagramTimer.Get()) radial->ShowTimer();
        // Timer and interval are read afresh each frame, so a speed upgrade bought in the middle
        // of a cycle takes effect at once. Free place is not checked again until the cycle ends.
        while (container->Timer() < container->Interval()) {
            UpdateTimer(container->Interval() - container->Timer());
            co_await NextFrame{};
        }
        // A record without an interval never produces: it waits rather than adding every frame.
        if (container->Interval() <= 0.0f) {
            co_await NextFrame{};
            continue;
        }
        if (ui::ResourceReviveTimer* radial = _diagramTimer.Get()) radial->HideTimer();
        // Only whole units are added: a multiplier of 2.75 yields 2 per batch.
        storage->AddResource(_resourceType, Truncated(container->Multiplier()));
        // The clock starts again from 0, so the small overshoot of the last frame is dropped here,
        // whereas ValidatePerformance carries its remainder.
        container->UpdateLastIterationTime(0);
        co_await NextFrame{};
    }
}

void ResourceMine::OnBeginInteraction(ResourceCollector& collector) {
    if (_requiredUpgrade != settings::UpgradeType::None) {
        auto products = storage::SaveGroup<storage::SaveProductMembers>();
        // A missing save counts as locked. The base method is not called in that case, so no
        // routine starts and the collector sees only the tip.
        if (!products || products->GetLevel(_requiredUpgrade) < 1) {
            if (MessageInfoHandlerResource* tip = collector.MessageTip())
                tip->ShowMessage(_requiredUpgrade, 0);
            return;
        }
    }
    ResourceSender::OnBeginInteraction(collector);
}

void ResourceMine::OnEndInteraction(ResourceCollector& collector) {
    // Also runs after a refused entry, where no routine is registered for the collector and there
    // is nothing to stop.
    ResourceSender::OnEndInteraction(collector);
    if (MessageInfoHandlerResource* tip = collector.MessageTip()) tip->HideMessage();
}

// ---- ResourceMineSettings ----

ResourceType ResourceMineSettings::GetResourceType() const {
    ResourceMine* mine = _resourceMine.Get();
    return mine ? mine->GetResourceType() : ResourceType::None;
}

// ---- SpecialResourceMine ----

const std::string& SpecialResourceMine::Id() const {
    static const std::string empty;
    scene::EntityId* id = _entityId.Get();
    return id ? id->Id() : empty;
}

int SpecialResourceMine::TotalResources() const {
    ResourceMine* mine = _resourceMine.Get();
    return mine && mine->Storage() ? mine->Storage()->GetResourcesTotal() : 0;
}

// Counts the mine's own type only, unlike TotalResources, which sums whatever the storage holds.
// GiveResource relies on this narrower figure.
int SpecialResourceMine::ResourceAmount() const {
    ResourceMine* mine = _resourceMine.Get();
    return mine && mine->Storage() ? mine->Storage()->GetResource(mine->GetResourceType()) : 0;
}

ResourceType SpecialResourceMine::GetResourceType() const {
    ResourceMine* mine = _resourceMine.Get();
    return mine ? mine->GetResourceType() : ResourceType::None;
}

bool SpecialResourceMine::IsWorking() const {
    ResourceMine* mine = _resourceMine.Get();
    return mine && mine->IsWorking();
}

// Reads the root's own flag, not whether its parents are active, so the switch below flips the
// mine's own state even under a hidden parent.
bool SpecialResourceMine::IsActiveRootShown() const {
    GameObject* root = _activeRoot.Get();
    return root && root->ActiveSelf();
}

bool SpecialResourceMine::IsUnlocked() const {
    LimitedResourceReceiver* unlocker = _unlocker.Get();
    return !unlocker || unlocker->IsFull();
}

void SpecialResourceMine::GiveResource(int amount, const std::string& placement) {
    ResourceMine* mine = _resourceMine.Get();
    if (!mine || !mine->Storage() || amount <= 0) return;
    // Only what the mine holds can be given: more would grant gems never produced, and taking more than
    // was given would destroy the rest.
    const int given = std::min(amount, ResourceAmount());
    if (given > 0) {
        if (auto save = storage::SaveGroup<storage::SaveStorageMembers>())
            save->AddResource(std::string(ResourceStorage::PlayerStorageName), mine->GetResourceType(), given,
                              placement, true);
        mine->Storage()->RemoveResource(mine->GetResourceType(), given);
    }
    // Runs even when nothing was given. The record is looked up by this component's id, while the
    // mine uses its storage's id, so both must be equal for this to restart the mine's own clock.
    if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>())
        farm->GetResourceMineContainer(Id()).ResetLastIterationTime();
}

void SpecialResourceMine::ForceUpdateProduction() {
    ResourceMine* mine = _resourceMine.Get();
    if (!mine) return;
    // The limit is refreshed first because crediting is bounded by the free place. The capacity
    // check closes the sequence, in case the credited batches filled the storage.
    mine->ForceUpdateCapacity();
    mine->ValidatePerformance();
    mine->ValidateCapacity();
}

void SpecialResourceMine::SwitchActivity() {
    // Only the saved state is changed here; the root follows through the handler connected in
    // OnEnable.
    if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>())
        farm->SetSpecialResourceMineActive(Id(), !IsActiveRootShown());
}

void SpecialResourceMine::SetActive(bool value) {
    if (GameObject* root = _activeRoot.Get()) root->SetActive(value);
}

void SpecialResourceMine::OnEnable() {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!farm) return;
    _stateChanged = farm->SpecialResourceMineStateChanged.Connect([this](const std::string& id, bool active) {
        // The signal is shared by the special mines, so changes meant for another id are passed
        // over.
        if (id != Id()) return;
        if (auto save = storage::SaveGroup<storage::SaveFarmMembers>())
            save->GetResourceMineContainer(Id()).ResetLastIterationTime();
        // The clock is reset before the root is switched. If the mine sits under that root,
        // activating it restarts mining, which would otherwise credit the time it was switched
        // off.
        SetActive(active);
    });
    // The first view comes straight from the save without resetting the clock, so an active mine
    // still earns for the time the game was closed.
    SetActive(farm->IsSpecialResourceMineActive(Id()));
    if (Image* icon = _resourceIcon.Get()) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const std::string* sprite = settings ? settings->GetResourceIcon(GetResourceType()) : nullptr;
        icon->SetSprite(sprite ? Sprite::Named(*sprite) : nullptr);
    }
}

void SpecialResourceMine::OnDisable() {
    _stateChanged.Disconnect();
}

// ---- ResourceConverter ----

void ResourceConverter::OnEnable() {
    MessageInfoHandler::OnEnable();
    // Sets the view and the counts once at the start; the connection below repeats this whenever
    // the multi converter becomes enabled.
    UpdateView();
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>())
        _multiConverterEnabled = save->MultiConverterEnabled.Connect([this] { UpdateView(); });
}

void ResourceConverter::OnDisable() {
    MessageInfoHandler::OnDisable();
    _multiConverterEnabled.Disconnect();
    HideMessage();
}

void ResourceConverter::UpdateView() {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    const bool multi = save && save->IsMultiConverterEnabled();
    if (GameObject* view = _multyConverterView.Get()) view->SetActive(multi);
    // In multi mode the single-sale indicators are hidden and the counts are not refreshed, since
    // OnBeginInteraction then starts no sale.
    if (multi) {
        if (ResourceIndicator* from = _fromIndicator.Get()) from->GetGameObject().SetActive(false);
        if (ResourceIndicator* to = _toIndicator.Get()) to->GetGameObject().SetActive(false);
        return;
    }
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (const settings::ResourceExchangeRate* rate =
            settings ? settings->GetResourceExchangeRate(_from) : nullptr) {
        // Count is the wood taken per sale and Price the coins paid for it: 5 and 2 turn 5 wood
        // into 2 coins. Without a rate the current counts stay, which are 1 and 1 until a rate has
        // been read.
        _fromCount = rate->Count();
        _toCount = rate->Price();
    } else {
        Debug::LogError(
            "ResourceConverter: the settings have no exchange rate for wood; one wood sells for one coin.");
    }
    if (ResourceIndicator* from = _fromIndicator.Get()) from->Init(_from, _fromCount);
    if (ResourceIndicator* to = _toIndicator.Get()) to->Init(_to, _toCount);
}

void ResourceConverter::OnBeginInteraction(ResourceCollector& collector) {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (save && save->IsMultiConverterEnabled()) return;
    ResourceStorage* bag = collector.GetResourceStorage();
    // The tip does not prevent the routine from starting; with too little wood the routine ends by
    // itself at its first check.
    if (!bag || bag->GetResource(_from) < _fromCount) ShowMessage(session::MessageInfoType::Base, nullptr);
    // The converter has one routine, so a begin while it runs keeps serving the collector it was
    // started for.
    if (_convertingRoutine.IsRunning()) return;
    _convertingRoutine = StartRoutine(ConvertingRoutine(&collector, collector.Handle()));
}

void ResourceConverter::OnEndInteraction(ResourceCollector&) {
    StopRoutine(_convertingRoutine);
    _convertingRoutine = {};
    HideMessage();
}

std::shared_ptr<session::MessageInfoData> ResourceConverter::MessageInfoData() {
    auto data = std::make_shared<session::MessageInfoData>();
    data->DescriptionKey = kNeedMoreWoodKey;
    data->Icon = _icon;
    return data;
}

Routine ResourceConverter::ConvertingRoutine(ResourceCollector* collector,
                                             std::shared_ptr<ObjectHandle> alive) {
    // Lives as long as the routine. Moving about inside the zone only pauses the sales, and the
    // streak continues when the collector stands still again.
    int streak = 0;
    while (true) {
        while (!Gone(alive) && !collector->StandingOnPlace()) co_await NextFrame{};
        // The wait above ends either when the collector stands still or when it is gone, so the
        // two must be told apart before the pointer is used.
        if (Gone(alive)) co_return;
        ResourceStorage* bag = collector->GetResourceStorage();
        if (!bag) co_return;
        // A number of sales, not of wood: at 10 sales and 5 wood each, one tick takes 50 wood.
        const int sales = scene::Helpers::TransferResourceIncrement(streak);
        for (int i = 0; i < sales; ++i) {
            // Checked before each sale, so a batch may stop partway: 23 wood at 5 per sale gives 4
            // sales and leaves 3. A count below 1 also ends the routine, since it would pay coins
            // for no wood without ever running out.
            if (bag->GetResource(_from) < _fromCount || _fromCount < 1) {
                // Clearing the handle makes IsConverting false, so the next entry can start a new
                // routine.
                _convertingRoutine = {};
                co_return;
            }
            bag->RemoveResource(_from, _fromCount, std::string(kPlacement));
            bag->AddResource(_to, _toCount, std::string(kPlacement), false);
            Resource::CreateTransfer(_to, *this, *collector, nullptr);
            Resource::CreateTransfer(_from, *collector, *this, nullptr);
            // Raised once per sale, so a tick with 10 sales reports 10 times.
            ResourceSold.Invoke(_from, _fromCount);
        }
        streak = std::min(streak + 1, kMaxStreak);
        co_await WaitForSeconds{_interval};
    }
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceSender, "ResourceSender");
WF_COMPONENT(wf::economy::ResourceMineNPC, "ResourceMineNPC");
WF_COMPONENT(wf::economy::ResourceMine, "ResourceMine");
WF_COMPONENT(wf::economy::ResourceMineSettings, "ResourceMineSettings");
WF_COMPONENT(wf::economy::SpecialResourceMine, "SpecialResourceMine");
WF_COMPONENT(wf::economy::ResourceConverter, "ResourceConverter");
