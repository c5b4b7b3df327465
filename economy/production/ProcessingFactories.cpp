/*
 * Turns batches of input resources into outputs, one timed cycle after another, with the clock
 * kept in a save record. `BaseResourceProcessingFactory` owns the cycle: enabling sets the
 * interval and the storage limits, then a routine credits the time away and polls for work. Each
 * cycle moves a batch from the input to a buffer, waits on the record, and replaces the buffered
 * batch with outputs. The two derived factories supply the moves and counts, one for a single
 * input type and one for several types used in equal amounts. A batch left in the buffer by an
 * interrupted cycle goes back to the input before anything is counted.
 */
#include "economy/production/ProcessingFactories.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::economy {

namespace {

// Drops the fraction and limits the result to the int range, because converting an out-of-range
// float to int is undefined behaviour. So 12.9 gives 12, and 1e12 gives INT_MAX.
int Truncated(float value) {
    return static_cast<int>(std::clamp<double>(std::trunc(value), INT_MIN, INT_MAX));
}

// The dedicated capacity upgrade of a factory's output, None for the others.
settings::UpgradeType DedicatedCapacityUpgrade(ResourceType type) {
    switch (type) {
        case ResourceType::Milk:
            return settings::UpgradeType::MilkFactoryCapacity;
        case ResourceType::Honey:
            return settings::UpgradeType::HoneyFactoryCapacity;
        case ResourceType::Energy:
            return settings::UpgradeType::EnergyFactoryCapacity;
        // `PlayerPower` serves as the mark for an output without its own upgrade.
        // `HasDedicatedCapacity` and `LevelIndex` both compare with it, so all three have to
        // change together.
        default:
            return settings::UpgradeType::PlayerPower;
    }
}

bool HasDedicatedCapacity(ResourceType type) {
    return DedicatedCapacityUpgrade(type) != settings::UpgradeType::PlayerPower;
}

}  // namespace

// ---- BaseProcessingFactory ----

Transform& BaseProcessingFactory::CameraTarget() {
    Transform* target = _cameraTarget.Get();
    return target ? *target : GetTransform();
}

// ---- BaseResourceProcessingFactory ----

storage::ResourceMineContainer* BaseResourceProcessingFactory::Container() {
    // The record is looked up once and then kept, so the output storage must be set before the
    // first call; a later change of storage is not noticed. A missing save is not remembered, and
    // the next call tries again.
    if (_container) return _container;
    auto save = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!save) return nullptr;
    _container = &save->GetResourceMineContainer(TargetStorageId());
    return _container;
}

const std::string& BaseResourceProcessingFactory::DedicatedId() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string empty;
    scene::EntityId* id = _dedicatedId.Get();
    return id ? id->Id() : empty;
}

int BaseResourceProcessingFactory::LevelIndex() const {
    const settings::UpgradeType upgrade = DedicatedCapacityUpgrade(TargetResourceType());
    // Outputs without their own upgrade, and factories without an id, stay at level index 0, and
    // no save record is asked for.
    if (upgrade == settings::UpgradeType::PlayerPower || DedicatedId().empty()) return 0;
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    return save ? save->GetDedicatedUpgradeLevelContainer(DedicatedId(), upgrade).LevelIndex() : 0;
}

int BaseResourceProcessingFactory::ProduceBonus() const {
    session::GameplayData* gameplay = session::GameplayData::Instance();
    return gameplay ? gameplay->GetFactoryProduceBonus(TargetResourceType()) : 0;
}

// Prepares the cycle in a fixed order: first the interval, then the batch size that the indicators
// display, then the limits, and last the routine that relies on all of them.
void BaseResourceProcessingFactory::OnEnable() {
    const ResourceType type = TargetResourceType();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::ResourceMineSettings* mine = settings ? settings->GetResourceMineSettings(type) : nullptr;
    if (!mine) {
        // Without the output's rate there is no interval to cycle by: the factory stays idle.
        Debug::LogError("Processing factory '" + GetGameObject().Name() + "' has no mine settings for " +
                        ser::NameOrNumber(type) + "; it does not produce.");
        return;
    }
    session::GameplayData* gameplay = session::GameplayData::Instance();
    const float speed = gameplay ? gameplay->GetResourceProduceTimeDeduceMultyplier(type) : 1.0f;
    // At 12 a minute and a time multiplier of 0.8 the interval is 60 / 12 * 0.8 = 4 s. A rate of 0
    // gives an interval of 0, which `ConvertingRoutine` takes as never to cycle.
    if (storage::ResourceMineContainer* container = Container())
        container->SetInterval(mine->ResourcesPerMinute() > 0 ? 60.0f / mine->ResourcesPerMinute() * speed
                                                              : 0.0f);
    HideProgress(false);
    // The lower bound of 1 matters beyond bad settings: the catch-up divides by this count and
    // subtracts it in a loop, which would never end at 0.
    _fromCount = std::clamp(mine->FromCount(), 1, 100);
    SetupResourceIndicators();
    SubscribeToStorageCapacityChanged();
    RestartConvertingRoutine();
    if (_hasWorkToIdleTransition)
        if (Animator* animator = _animator.Get()) animator->SetBool("HasWorkToIdleTransition", true);
}

void BaseResourceProcessingFactory::OnDisable() {
    // The capacity callback captures `this`, so it must not stay subscribed past the factory's
    // active time.
    UnsubscribeToStorageCapacityChanged();
}

void BaseResourceProcessingFactory::SubscribeToStorageCapacityChanged() {
    // The first callback gets the new capacity as a float, cuts it to a whole limit and rebuilds
    // the indicators. The second is used when no capacity value applies to this output.
    SubscribeUpgradeEvents(
        [this](float limit) {
            SetLimits(Truncated(limit));
            SetupResourceIndicators();
        },
        [this] { SetLimits(kDefaultLimit); });
}

void BaseResourceProcessingFactory::UnsubscribeToStorageCapacityChanged() {
    UnsubscribeUpgradeEvents();
}

// A factory that `OnEnable` left idle for want of settings has no running routine, and the
// `IsRunning` test keeps it idle here too.
void BaseResourceProcessingFactory::OnApplicationPause(bool paused) {
    // Back from the background: the cycle in progress is abandoned and the catch-up settles the time.
    if (!paused && IsActiveAndEnabled() && _convertingRoutine.IsRunning()) RestartConvertingRoutine();
}

void BaseResourceProcessingFactory::SubscribeUpgradeEvents(
    std::function<void(float)> onStorageCapacityChanged, std::function<void()> setDefaultLimits) {
    // Drops any earlier subscription first. Only one is stored, so a second would leave the first
    // with no way to remove it.
    UnsubscribeUpgradeEvents();
    const ResourceType type = TargetResourceType();
    // These two outputs have no capacity value to follow and take the fixed default limit, without
    // the error logged further down.
    if (type == ResourceType::Wool || type == ResourceType::AlpacaWool) {
        setDefaultLimits();
        return;
    }
    session::GameplayData* gameplay = session::GameplayData::Instance();
    session::GameplayData::BaseValueContainer* value = nullptr;
    if (gameplay) {
        if (HasDedicatedCapacity(type)) {
            // An output with its own upgrade needs the factory's id to find its value. Without an
            // id `value` stays null, which ends in the error and the default limit below.
            if (!DedicatedId().empty())
                value = &gameplay->GetDedicatedUpgradeValue(DedicatedId(), DedicatedCapacityUpgrade(type));
        } else {
            value = gameplay->GetCapacityValue(type);
        }
    }
    if (!value) {
        Debug::LogError(std::string(kNoLimitError));
        setDefaultLimits();
        return;
    }
    // The raw pointer points into the gameplay data, so a reference to its owner is stored beside
    // it. `UnsubscribeUpgradeEvents` uses that to tell whether the pointer may still be used.
    _capacityValue = value;
    _capacityOwner.Reset(gameplay);
    _capacitySubscription = value->Subscribe(std::move(onStorageCapacityChanged));
}

void BaseResourceProcessingFactory::UnsubscribeUpgradeEvents() {
    // If the gameplay data is already gone, its value went with it and must not be touched; the
    // fields are then only cleared.
    if (_capacityValue && _capacityOwner) _capacityValue->Unsubscribe(_capacitySubscription);
    _capacityValue = nullptr;
    _capacityOwner.Reset(nullptr);
}

void BaseResourceProcessingFactory::RestartConvertingRoutine() {
    // A routine stopped in the middle of `Convert` never reaches the line that clears this flag.
    // Left set, it would keep the new routine from ever starting a cycle.
    _isWorking = false;
    if (ParticleSystem* vfx = _workVFx.Get()) vfx->Stop();
    SetTrigger(ResourceProcessingFactoryAction::StopWork);
    if (_showProgress) HideProgress(true);
    // The batch of the abandoned cycle may still lie in the buffer. The new routine moves it back
    // to the input, so stopping here loses no resources.
    StopRoutine(_convertingRoutine);
    _convertingRoutine = StartRoutine(ConvertingRoutine());
}

Routine BaseResourceProcessingFactory::ConvertingRoutine() {
    // The catch-up runs a frame later, not inside the call that started the routine, so the rest
    // of `OnEnable` is done by then.
    co_await NextFrame{};
    ProcessOfflineResources(true);
    while (true) {
        // No cycle is running at this point, so anything in the buffer is left over from an
        // interrupted one and has to count as input again.
        MoveResourcesFromBuffer();
        storage::ResourceMineContainer* record = Container();
        // A record without an interval (no rate) never cycles: it would convert every tick.
        if (record && record->Interval() > 0 && HasResourcesToConvert() && HasAvailablePlace() &&
            !_isWorking) {
            // Waits for the whole cycle, so the loop never runs two at once and the buffer holds
            // one batch at most.
            co_await Convert();
        } else if (record) {
            // Idle: a cycle's time counts from the moment it starts.
            record->UpdateLastIterationTime(0);
        }
        // Both branches come through this wait; without it an idle factory would loop forever
        // within one frame.
        co_await WaitForSeconds{kTickSeconds};
    }
}

// Runs one cycle in two phases split by the record's clock. With an interval of 10 s and a
// processing time of 2 s, the work phase lasts until 8 s, then the Process action starts and the
// batch completes at 10 s.
Routine BaseResourceProcessingFactory::Convert() {
    storage::ResourceMineContainer* container = Container();
    if (!container) co_return;
    ShowProgress();
    if (ui::UIProgressBar* bar = _progressBar.Get()) bar->Initialize(0, 100);
    InvokeStartProcess();
    _isWorking = true;
    co_await SetTriggerRoutine(ResourceProcessingFactoryAction::StartWork);
    if (ParticleSystem* vfx = _workVFx.Get()) vfx->Play();
    // From here until the outputs are added, the batch exists only in the buffer.
    // `GetResourceCount` includes it, and an interruption sends it back to the input.
    MoveResourcesToBuffer();
    // If the processing time is as long as the interval or longer, this loop is skipped and the
    // cycle goes straight to the Process action.
    while (container->Timer() < container->Interval() - _processingInterval) {
        UpdateProgress();
        co_await NextFrame{};
    }
    co_await SetTriggerRoutine(ResourceProcessingFactoryAction::Process);
    if (ParticleSystem* vfx = _workVFx.Get()) vfx->Stop();
    // Time spent in the action above already counts, because the clock is in the record. This loop
    // waits only for what is left of the interval.
    while (container->Timer() < container->Interval()) {
        UpdateProgress();
        co_await NextFrame{};
    }
    MoveResourcesFromBuffeToOut();
    container->UpdateLastIterationTime(container->Interval() - container->Timer());
    // With another batch ready the bar stays up for the next cycle; it is hidden only when the
    // input runs short.
    if (!HasResourcesToConvert()) {
        HideProgress(true);
        if (_useStopWorkTrigger) co_await SetTriggerRoutine(ResourceProcessingFactoryAction::StopWork);
    }
    _isWorking = false;
    InvokeFinishedProcess();
}

Routine BaseResourceProcessingFactory::SetTriggerRoutine(ResourceProcessingFactoryAction action) {
    // The trigger's name is the enumerator's own name, so renaming an action also means renaming
    // the trigger in the animator.
    if (Animator* animator = _animator.Get()) animator->SetTrigger(ser::NameOrNumber(action));
    // The caller waits until the actor has finished its action, which can hold back the next phase
    // of a cycle.
    if (ResourceProcessingFactoryActor* actor = _actor.Get()) co_await actor->DoAction(action);
}

void BaseResourceProcessingFactory::SetTrigger(ResourceProcessingFactoryAction action) {
    // With neither an animator nor an actor there is nothing to do, so no routine is started.
    // Unlike the awaited `SetTriggerRoutine`, this call does not wait for the action.
    if (!_animator.Get() && !_actor.Get()) return;
    StartRoutine(SetTriggerRoutine(action));
}

// Credits the cycles that fit into the time away, limited by time, input and output room. With an
// interval of 10 s, 47 s away, 2 inputs per output, 7 inputs and room for 3, time allows 8 inputs
// and room allows 6. So 6 inputs become 3 outputs, and 7 s carry over.
void BaseResourceProcessingFactory::ProcessOfflineResources(bool useFinishEvent) {
    storage::ResourceMineContainer* container = Container();
    if (!container) return;
    const float timer = container->Timer();
    const float interval = container->Interval();
    // A clock below 0 is raised to 0. If no full interval has passed, the elapsed time is kept as
    // it is.
    float carry = std::max(0.0f, timer);
    if (interval > 0.0f && timer > interval) {
        // Must come before the counting below, so that a batch caught in the buffer when the game
        // closed takes part in the catch-up.
        MoveResourcesFromBuffer();
        const int cycles = Truncated(timer / interval);
        // Widened before multiplying: a very long absence with up to 100 inputs per cycle can go
        // past the int range.
        const long long byTime = static_cast<long long>(cycles) * _fromCount;
        const long long byRoom =
            static_cast<long long>(GetAvailablePlace() / std::max(1, _toCount)) * _fromCount;
        long long n = std::min({byTime, static_cast<long long>(GetResourcesCountToConvert()), byRoom});
        // Rounds down to whole batches, so 7 inputs at 2 per cycle become 6. The lower bound turns
        // a negative room into no work.
        n = std::max(0LL, n / _fromCount * _fromCount);
        // The unfinished part of the next cycle; time with no input or no room is spent all the same.
        carry = std::max(0.0f, timer - interval * static_cast<float>(cycles));
        // The fast way moves everything at once and raises one finish event, even when nothing was
        // converted. The other way raises one event per batch and none for zero batches.
        if (_fastOfflineProcessing) {
            MoveResourcesFromInToOut(static_cast<int>(n));
            if (useFinishEvent) InvokeFinishedProcess();
        } else {
            while (n >= _fromCount) {
                MoveResourcesFromInToOut(_fromCount);
                if (useFinishEvent) InvokeFinishedProcess();
                n -= _fromCount;
            }
        }
    }
    // Written in every case, because a clock left at its old value would credit the same absence
    // again at the next catch-up.
    container->UpdateLastIterationTime(carry);
    UpdateProgress();
}

void BaseResourceProcessingFactory::ShowProgress() {
    // Set even when there is no bar, since `RestartConvertingRoutine` reads it to decide whether
    // there is something to hide.
    _showProgress = true;
    if (ui::UIProgressBar* bar = _progressBar.Get())
        if (CanvasGroup* group = bar->Canvas()) ui::UIAnimationExtensions::ShowCanvasGroup(*group, 0, 0.2f);
}

void BaseResourceProcessingFactory::HideProgress(bool animated) {
    _showProgress = false;
    if (ui::UIProgressBar* bar = _progressBar.Get())
        if (CanvasGroup* group = bar->Canvas())
            ui::UIAnimationExtensions::HideCanvasGroup(*group, 0, 0.2f, animated);
}

void BaseResourceProcessingFactory::UpdateProgress() {
    ui::UIProgressBar* bar = _progressBar.Get();
    const storage::ResourceMineContainer* container = Container();
    // An interval of 0 marks a factory without a rate, and the division below must not see it.
    if (!bar || !container || container->Interval() <= 0) return;
    bar->UpdateProgress(std::clamp(container->Timer() / container->Interval(), 0.0f, 1.0f), false);
}

void BaseResourceProcessingFactory::ClearFromResourceIndicators() {
    ResourceIndicator* out = _outResourceIndicator.Get();
    if (!out) return;
    Transform* parent = out->GetTransform().Parent();
    if (!parent) return;
    // Goes from the last child to the first, so that a child leaving the list does not shift those
    // still to be visited.
    for (std::size_t i = parent->ChildCount(); i-- > 0;) {
        GameObject& child = parent->GetChild(i)->GetGameObject();
        // The output indicator is the template that `AddResourceIndicator` clones, so it has to
        // survive the cleanup.
        if (&child == &out->GetGameObject()) continue;
        if (child.GetComponent<ResourceIndicator>()) Object::Destroy(&child);
    }
}

void BaseResourceProcessingFactory::AddResourceIndicator(ResourceType type, int count) {
    ResourceIndicator* out = _outResourceIndicator.Get();
    if (!out) return;
    ResourceIndicator* clone = Instantiate(out, out->GetTransform().Parent());
    if (!clone) return;
    clone->Init(type, count);
    // Each clone goes to the front, so inputs stand before the output and in reverse order of
    // adding: adding A and then B shows B, A, output.
    clone->GetTransform().SetAsFirstSibling();
}

// ---- ResourceProcessingFactory ----

void ResourceProcessingFactory::SetStorages(ResourceType from, ResourceStorage* fromStorage, ResourceType to,
                                            ResourceStorage* toStorage, ResourceStorage* bufferStorage) {
    _from = from;
    _fromStorage.Reset(fromStorage);
    _to = to;
    _toStorage.Reset(toStorage);
    _bufferStorage.Reset(bufferStorage);
}

std::string ResourceProcessingFactory::TargetStorageId() const {
    ResourceStorage* storage = _toStorage.Get();
    return storage ? storage->Id() : std::string();
}

int ResourceProcessingFactory::GetResourcesCountToConvert() {
    ResourceStorage* storage = _fromStorage.Get();
    return storage ? storage->GetResource(_from) : 0;
}

int ResourceProcessingFactory::GetBufferResourcesCountToConvert() {
    ResourceStorage* storage = _bufferStorage.Get();
    return storage ? storage->GetResource(_from) : 0;
}

int ResourceProcessingFactory::GetResourceCount() {
    // Inputs of the running cycle have left the input storage but are not outputs yet, so both
    // places are added up.
    return GetResourcesCountToConvert() + GetBufferResourcesCountToConvert();
}

void ResourceProcessingFactory::MoveResourcesFromBuffer() {
    ResourceStorage* buffer = _bufferStorage.Get();
    ResourceStorage* from = _fromStorage.Get();
    if (!buffer || !from) return;
    // The whole amount is returned, not just one batch, so a buffer filled under a different batch
    // size is emptied as well.
    const int n = buffer->GetResource(_from);
    if (n <= 0) return;
    from->AddResource(_from, n, std::nullopt, true);
    buffer->RemoveResource(_from, n);
}

void ResourceProcessingFactory::MoveResourcesToBuffer() {
    ResourceStorage* buffer = _bufferStorage.Get();
    ResourceStorage* from = _fromStorage.Get();
    if (!buffer || !from) return;
    from->RemoveResource(_from, FromCount());
    buffer->AddResource(_from, FromCount());
}

void ResourceProcessingFactory::MoveResourcesFromBuffeToOut() {
    ResourceStorage* buffer = _bufferStorage.Get();
    ResourceStorage* to = _toStorage.Get();
    if (!buffer || !to) return;
    buffer->RemoveResource(_from, FromCount());
    // The bonus multiplies the batch: 2 outputs per cycle with a bonus of 1 give 2 * (1 + 1) = 4.
    to->AddResource(_to, ToCount() * (ProduceBonus() + 1));
}

void ResourceProcessingFactory::MoveResourcesFromInToOut(int count) {
    ResourceStorage* from = _fromStorage.Get();
    ResourceStorage* to = _toStorage.Get();
    if (!from || !to) return;
    from->RemoveResource(_from, count);
    // Multiplies before dividing. With 6 inputs, 1 output and 2 inputs per batch this gives 6 * 1
    // / 2 = 3, whereas dividing 1 by 2 first would give 0.
    const int made = count * ToCount() / std::max(1, FromCount());
    to->AddResource(_to, made * (ProduceBonus() + 1));
}

bool ResourceProcessingFactory::HasResourcesToConvert() {
    return GetResourcesCountToConvert() >= FromCount();
}

bool ResourceProcessingFactory::HasAvailablePlace() {
    return GetAvailablePlace() - ToCount() >= 0;
}

int ResourceProcessingFactory::GetAvailablePlace() {
    ResourceStorage* to = _toStorage.Get();
    // Without an output storage the room is 0, so `HasAvailablePlace` holds the factory idle as
    // long as a cycle makes at least one output.
    return to ? to->GetAvailablePlace(_to) : 0;
}

bool ResourceProcessingFactory::CanBeFilled() {
    // Sets room aside for the inputs in the buffer, whose outputs are still to come. With room for
    // 10, one buffered input and 4 outputs each, 6 places remain and another fill is accepted.
    int place = GetAvailablePlace() - GetBufferResourcesCountToConvert() * ToCount();
    if (place < 0) place = -1;
    return place >= ToCount();
}

void ResourceProcessingFactory::SetLimits(int value) {
    // Input and output share one limit, while the buffer's limit is left alone.
    if (ResourceStorage* from = _fromStorage.Get()) from->SetResourceLimit(value);
    if (ResourceStorage* to = _toStorage.Get()) to->SetResourceLimit(value);
}

void ResourceProcessingFactory::SetupResourceIndicators() {
    if (ResourceIndicator* out = OutResourceIndicator()) out->Init(_to, ToCount());
    // This runs again on every capacity change, so the old clones have to go first or they would
    // pile up.
    ClearFromResourceIndicators();
    AddResourceIndicator(_from, FromCount());
}

// ---- ResourceGroupProcessingFactory ----

void ResourceGroupProcessingFactory::SetStorages(std::vector<ResourceProcessinContainer> from,
                                                 ResourceProcessinContainer to,
                                                 ResourceStorage* bufferStorage) {
    _from = std::move(from);
    _to = to;
    _bufferStorage.Reset(bufferStorage);
}

std::vector<ResourceType> ResourceGroupProcessingFactory::SourceResourceTypes() const {
    std::vector<ResourceType> types;
    for (const ResourceProcessinContainer& entry : _from) types.push_back(entry.GetResourceType());
    return types;
}

std::string ResourceGroupProcessingFactory::TargetStorageId() const {
    ResourceStorage* storage = _to.Storage();
    return storage ? storage->Id() : std::string();
}

// A batch takes the same number of every input, so the scarcest one decides: amounts of 5, 3 and 8
// allow 3. An input without a storage counts as 0 and stops production. An empty input list leaves
// the result at INT_MAX.
int ResourceGroupProcessingFactory::GetResourcesCountToConvert() {
    int smallest = INT_MAX;
    for (const ResourceProcessinContainer& entry : _from) {
        ResourceStorage* storage = entry.Storage();
        smallest = std::min(smallest, storage ? storage->GetResource(entry.GetResourceType()) : 0);
    }
    return smallest;
}

int ResourceGroupProcessingFactory::GetBufferResourcesCountToConvert() {
    ResourceStorage* buffer = _bufferStorage.Get();
    // Adds up all types in the buffer, unlike the input count, which is the smallest amount of any
    // one type.
    return buffer ? buffer->GetResourcesTotal() : 0;
}

int ResourceGroupProcessingFactory::GetResourceCount() {
    // Summed in 64 bits because an empty input list reports INT_MAX, and adding a buffered amount
    // to that would overflow an int.
    const long long total =
        static_cast<long long>(GetResourcesCountToConvert()) + GetBufferResourcesCountToConvert();
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

void ResourceGroupProcessingFactory::MoveResourcesFromBuffer() {
    ResourceStorage* buffer = _bufferStorage.Get();
    if (!buffer || _from.empty()) return;
    // The first input's amount stands for all of them, because `MoveResourcesToBuffer` puts the
    // same number of each type into the buffer.
    const int n = buffer->GetResource(_from.front().GetResourceType());
    if (n <= 0) return;
    for (const ResourceProcessinContainer& entry : _from) {
        buffer->RemoveResource(entry.GetResourceType(), n);
        if (ResourceStorage* storage = entry.Storage())
            storage->AddResource(entry.GetResourceType(), n, std::nullopt, true);
    }
}

void ResourceGroupProcessingFactory::MoveResourcesToBuffer() {
    ResourceStorage* buffer = _bufferStorage.Get();
    if (!buffer) return;
    // Every type moves by the same batch size. `MoveResourcesFromBuffer` depends on these equal
    // amounts when it returns a batch.
    for (const ResourceProcessinContainer& entry : _from) {
        if (ResourceStorage* storage = entry.Storage())
            storage->RemoveResource(entry.GetResourceType(), FromCount());
        buffer->AddResource(entry.GetResourceType(), FromCount());
    }
}

void ResourceGroupProcessingFactory::MoveResourcesFromBuffeToOut() {
    ResourceStorage* buffer = _bufferStorage.Get();
    if (!buffer) return;
    // Takes one batch of every input type out of the buffer before the single output is credited.
    for (const ResourceProcessinContainer& entry : _from)
        buffer->RemoveResource(entry.GetResourceType(), FromCount());
    if (ResourceStorage* to = _to.Storage()) to->AddResource(_to.GetResourceType(), ToCount());
}

void ResourceGroupProcessingFactory::MoveResourcesFromInToOut(int count) {
    for (const ResourceProcessinContainer& entry : _from)
        if (ResourceStorage* storage = entry.Storage())
            storage->RemoveResource(entry.GetResourceType(), count);
    // Divides first, so only whole batches produce: 6 of each input at 2 per batch and 3 outputs
    // gives 6 / 2 * 3 = 9. The catch-up passes whole batches, so nothing is lost in the division.
    if (ResourceStorage* to = _to.Storage())
        to->AddResource(_to.GetResourceType(), count / std::max(1, FromCount()) * ToCount());
}

bool ResourceGroupProcessingFactory::HasResourcesToConvert() {
    return GetResourcesCountToConvert() >= FromCount();
}

bool ResourceGroupProcessingFactory::HasAvailablePlace() {
    return GetAvailablePlace() - ToCount() >= 0;
}

int ResourceGroupProcessingFactory::GetAvailablePlace() {
    ResourceStorage* to = _to.Storage();
    // As in the single-input factory, no output storage means no room.
    return to ? to->GetAvailablePlace(_to.GetResourceType()) : 0;
}

void ResourceGroupProcessingFactory::SetLimits(int value) {
    // The same limit applies to each input storage on its own, not to their sum.
    for (const ResourceProcessinContainer& entry : _from)
        if (ResourceStorage* storage = entry.Storage()) storage->SetResourceLimit(value);
    if (ResourceStorage* to = _to.Storage()) to->SetResourceLimit(value);
}

void ResourceGroupProcessingFactory::SetupResourceIndicators() {
    if (ResourceIndicator* out = OutResourceIndicator()) out->Init(_to.GetResourceType(), ToCount());
    ClearFromResourceIndicators();
    // One clone per input, each showing the same batch size. Since clones are put in front, the
    // last entry of the list is displayed first.
    for (const ResourceProcessinContainer& entry : _from)
        AddResourceIndicator(entry.GetResourceType(), FromCount());
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceProcessingFactory, "ResourceProcessingFactory");
WF_COMPONENT(wf::economy::ResourceGroupProcessingFactory, "ResourceGroupProcessingFactory");
