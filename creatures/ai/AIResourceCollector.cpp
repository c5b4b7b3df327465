/*
 * Runs settlement workers as nested coroutines and supplies places they walk between.
 * BehaviourRoutine chooses a mode, CollectResourses alternates gathering and delivery, and
 * WorkWithResources makes one visit; the predicates passed down decide when a visit or a phase
 * ends. They read the bag through the collector, so whatever fills, empties or resizes it steers
 * the loops. Create builds a worker from the factory, and its entity id must be valid before
 * ReinitializeValues sets bag size and power. Disabling undoes the subscriptions, and the spawn
 * point ties a worker's life to its own.
 */
#include "creatures/ai/AIResourceCollector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveTradePortMembers.h"

WF_COMPONENT(wf::creatures::AIResourceSource, "AIResourceSource");
WF_COMPONENT(wf::creatures::AIResourceTarget, "AIResourceTarget");
WF_COMPONENT(wf::creatures::AIResourceCollectorFactory, "AIResourceCollectorFactory");
WF_COMPONENT(wf::creatures::AIResourceCollector, "AIResourceCollector");
WF_COMPONENT(wf::creatures::AIResourceCollectorSpawnPoint, "AIResourceCollectorSpawnPoint");

namespace wf::creatures {

using settings::AIResourceCollectorType;
using settings::ResourceType;

namespace {

// The pause after a search that found nothing, after a walk without a valid destination, and
// between an idle water worker's checks. Without it a failed search would loop without ever
// suspending.
constexpr float kRetrySeconds = 1.0f;
constexpr const char* kWaterPriceProduct = "GrowEmitter";

// The nearest enabled instance of T that is ready for the worker's resource and collector.
template <class T>
IAICollectorTarget* NearestReady(const Transform& from, settings::ResourceType type, ResourceCollector* collector) {
    // The collector is part of the test because a source claimed by one collector is still ready
    // for that one and refused to others. A null result stays null through the conversion to the
    // interface.
    T* best = scene::Helpers::GetNearestValid(from, T::GetInstances(),
                                              [&](T* target) { return target->IsReady(type, collector); });
    return best;
}

}  // namespace

// ---- sources and targets ----

settings::ResourceType AIResourceSource::ResourceType() const {
    return _resourceEmitter ? _resourceEmitter->ResourceType() : settings::ResourceType::None;
}

Vector3 AIResourceSource::GetTargetPoint(const Transform& /*source*/) {
    // A divisor of 4 gives 45 degrees and 5 gives 36, so a full circle takes eight to ten calls.
    // With 4, the first offset (0, 0, 1.5) becomes about (1.06, 0, 1.06). The turn is about the
    // vertical axis and keeps the length, so the standing distance stays the same. Each call moves
    // the stored direction on, so asking twice gives two different points.
    const float r = Random::Range(4.0f, 5.0f);
    const float angle = std::numbers::pi_v<float> / r;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    _previousDirection = Vector3(_previousDirection.x * c + _previousDirection.z * s, _previousDirection.y,
                                 -_previousDirection.x * s + _previousDirection.z * c);
    return GetTransform().Position() + _previousDirection * _collectDictance;
}

bool AIResourceSource::IsReady(settings::ResourceType resourceType, ResourceCollector* resourceCollector) {
    economy::ResourceEmitter* emitter = _resourceEmitter.Get();
    if (!emitter || resourceType != emitter->ResourceType() || !emitter->IsReady()) return false;
    // An emitter with nobody in it is open to all; otherwise the first collector in the list holds
    // it, and the rest must look elsewhere.
    return emitter->Targets.empty() || emitter->Targets.front() == resourceCollector;
}

Vector3 AIResourceTarget::GetTargetPoint(const Transform& /*source*/) {
    return GetTransform().Position() + Vector3(0, -1, 0) * _distance;
}

bool AIResourceTarget::HasAvailablePlace(settings::ResourceType resourceType) {
    if (!_receiver) return false;
    for (const settings::ResourceSet& set : _receiver->ResourceSets()) {
        if (set.Type() != resourceType) continue;
        economy::ResourceStorage* storage = _receiver->GetResourceStorage();
        // The first set of this type decides. If it asks for 20, a stock of 12 leaves room and a
        // stock of 20 does not; a receiver without a storage counts as having no room.
        return storage && storage->GetResource(resourceType) < set.Count();
    }
    return false;
}

// ---- the type table ----

const std::map<AIResourceCollectorType, settings::ResourceType>& AIResourceCollector::CollectorTypeResourceMap() {
    using C = AIResourceCollectorType;
    using R = settings::ResourceType;
    // Built on the first call and shared afterwards. Several worker types can give the same
    // resource, as WoodCollector and DynamicWoodCollector do, so the table cannot be read
    // backwards to find a type.
    static const std::map<C, R> kMap{
        {C::WoodCollector, R::Wood},
        {C::StoneCollector, R::Stone},
        {C::IronOreCollector, R::IronOre},
        {C::DynamicWoodCollector, R::Wood},
        {C::WinterWoodCollector, R::WinterTree},
        {C::CactusCollector, R::Cactus},
        {C::DeadWoodCollector, R::Deadtree},
        {C::DynamicStoneCollector, R::Stone},
        {C::ApplesCollector, R::Fruit},
        {C::VegetableCollector, R::Vegetable},
        {C::CabbageCollector, R::Cabbage},
        {C::CarrotCollector, R::Carrot},
        {C::TomatoCollector, R::Tomato},
        {C::TurnipCollector, R::Turnip},
        {C::WatermelonCollector, R::Watermelon},
        {C::BananaCollector, R::Banana},
        {C::CherryCollector, R::Cherry},
        {C::OrangeCollector, R::Orange},
        {C::StalagmiteCollector, R::Stalagmite},
        {C::MalachiteCollector, R::Malachite},
        {C::AlienFruitCollector, R::AlienFruit},
        {C::MushroomCollector, R::Mushroom},
        {C::WoodYellowCollector, R::WoodYellow},
        {C::WoodPinkCollector, R::WoodPink},
        {C::WoodGreyCollector, R::WoodGrey},
        {C::IronOreBlueCollector, R::IronOreBlue},
        {C::IronOrePinkCollector, R::IronOrePink},
        {C::IronOreWhiteCollector, R::IronOreWhite},
        {C::IronOreYellowCollector, R::IronOreYellow},
        {C::CornCollector, R::Corn},
        {C::AvocadoCollector, R::Avocado},
        {C::SunflowerCollector, R::Sunflower},
        {C::RoseCollector, R::Rose},
        {C::DynamicIronOreCollector, R::IronOre},
    };
    return kMap;
}

settings::ResourceType AIResourceCollector::GetResourceTypeForCollector(AIResourceCollectorType type) {
    const auto& map = CollectorTypeResourceMap();
    const auto found = map.find(type);
    return found == map.end() ? settings::ResourceType::None : found->second;
}

settings::ResourceType AIResourceCollector::GetResourceType(AIResourceCollectorType type) {
    // Reads the resource set on the template rather than the table above, so the answer needs a
    // factory in the scene and follows the template's own field.
    AIResourceCollectorFactory* factory = AIResourceCollectorFactory::Instance();
    AIResourceCollector* templateObject = factory ? factory->GetTemplate(type) : nullptr;
    return templateObject ? templateObject->ResourceType() : settings::ResourceType::None;
}

AIResourceCollector* AIResourceCollector::Create(AIResourceCollectorType type, Vector3 position,
                                                 Quaternion rotation, Transform* root,
                                                 const std::string& entityId, const std::string& houseId) {
    AIResourceCollectorFactory* factory = AIResourceCollectorFactory::Instance();
    if (!factory) {
        Debug::LogError("No worker factory in the scene: the worker " + std::string(ser::NameOrNumber(type)) +
                        " is not spawned.");
        return nullptr;
    }
    // A throw from the factory is turned into a logged error and null, so callers have one failure
    // result to test for.
    AIResourceCollector* worker = nullptr;
    try {
        worker = factory->Create(type, root);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("The worker could not be made: ") + error.what());
        return nullptr;
    }
    // The house id goes in before the entity id: WorkerValues reads it as soon as the values are
    // set up, and while it is empty the worker would follow the shared values instead of its
    // house's.
    worker->_houseId = houseId;
    worker->Initialize(position, rotation, true, entityId);
    return worker;
}

// ---- state ----

economy::ResourceStorage* AIResourceCollector::CollectorResourceStorage() const {
    return _collector ? _collector->GetResourceStorage() : nullptr;
}

void AIResourceCollector::SetFisherState(bool value) {
    // Repeating the current state does nothing, so the animation is not started again. A new
    // worker begins as not fishing, and passing false to it has no effect.
    if (_fisherState == value) return;
    _fisherState = value;
    if (_swimVfx) _swimVfx->SetActive(value);
    if (_animator)
        _animator->DoCharacterAction(value ? settings::CharacterAction::Swimming
                                           : settings::CharacterAction::Walking);
}

void AIResourceCollector::SetReadyToCollect(bool value) {
    if (_collector) _collector->ReadyToCollect = value;
}

void AIResourceCollector::ResetEntityId() {
    if (!_entityId) return;
    // The saved bag is removed while the old id is still known; after ResetId the lookup would use
    // the new id and leave the old entry behind.
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>()) save->RemoveStorage(_entityId->Id());
    _entityId->ResetId();
}

int AIResourceCollector::Amount() const {
    economy::ResourceStorage* bag = CollectorResourceStorage();
    return bag ? bag->GetResource(_resourceType) : 0;
}

int AIResourceCollector::Place() const {
    economy::ResourceStorage* bag = CollectorResourceStorage();
    return bag ? bag->GetAvailablePlace(_resourceType) : 0;
}

// ---- values ----

void AIResourceCollector::OnEnable() {
    // With a valid id the values are set up now. Otherwise the set-up waits for the id to change,
    // since a worker can be enabled before it has been given one.
    if (_entityId && _entityId->IsValid()) {
        ReinitializeValues();
    } else if (_entityId) {
        _idChanged = _entityId->IdChanged.Connect(
            [this](scene::EntityId&, const std::string&, const std::string&) { OnEntityIdChanged(); });
    }
    // The worker's own tool: without it no emitter lets its collector harvest.
    if (_collector) _collector->SetPower(_upgradeType, 1);
    Character::OnEnable();
    _watchdog = StartRoutine(BehaviourWatchdogRoutine());
}

void AIResourceCollector::OnEntityIdChanged() {
    // An id that is still invalid leaves the connection in place for the next change. A valid one
    // drops it first, so this path sets the values up once.
    if (!_entityId || !_entityId->IsValid()) return;
    _idChanged = {};
    ReinitializeValues();
}

std::pair<session::GameplayData::BaseValueContainer*, session::GameplayData::BaseValueContainer*>
AIResourceCollector::WorkerValues() {
    session::GameplayData* data = session::GameplayData::Instance();
    if (!data) return {nullptr, nullptr};
    // A house takes priority over the worker type: a stone worker with a house id follows that
    // house's dedicated values, not the stone ones. Without gameplay data both pointers are null
    // and callers skip them.
    if (!_houseId.empty())
        return {&data->GetDedicatedUpgradeValue(_houseId, settings::UpgradeType::DedicatedWorkerBagCapacity),
                &data->GetDedicatedUpgradeValue(_houseId, settings::UpgradeType::DedicatedWorkerPower)};
    // Just these two types have values of their own; the others, DynamicStoneCollector included,
    // share the general worker values.
    switch (Type()) {
        case AIResourceCollectorType::IronOreCollector:
            return {&data->IronWorkerBagCapacity(), &data->IronWorkerPower()};
        case AIResourceCollectorType::StoneCollector:
            return {&data->StoneWorkerBagCapacity(), &data->StoneWorkerPower()};
        default:
            return {&data->WorkerBagCapacity(), &data->WorkerPower()};
    }
}

void AIResourceCollector::ReinitializeValues() {
    // Water workers subscribe to nothing: their bag size comes from the settings, applied once per
    // set-up, and they look for their well instead.
    if (IsWaterWorker()) {
        if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance()) {
            OnWorkerBagCapacityValueChanged(static_cast<float>(gameSettings->WaterWorkerBackpackSize()));
            // One less than the price, because the loops compare with "this much or less". A price
            // of 10 gives 9: a worker carrying 9 goes on filling, and one carrying 10 may leave.
            // The first set of the price alone is used.
            const std::vector<settings::ResourceSet>* price =
                gameSettings->ProductsSettings().GetProductPrice(kWaterPriceProduct, true);
            // One watering's price is what a worker must carry; without a price it keeps the default.
            if (price && !price->empty()) _minimalWaterValue = price->front().Count() - 1;
        }
        LinkWaterWell();
        return;
    }
    // A second set-up (a new id) moves the handlers rather than doubling them.
    if (_capacityValue) _capacityValue->Unsubscribe(_capacitySubscription);
    if (_powerValue) _powerValue->Unsubscribe(_powerSubscription);
    const auto [capacity, power] = WorkerValues();
    _capacityValue = capacity;
    _powerValue = power;
    // Both branches attach the same two handlers and differ in their order alone: power first
    // without a house, capacity first with one.
    if (_houseId.empty()) {
        if (_powerValue)
            _powerSubscription = _powerValue->Subscribe([this](float v) { OnWorkerPowerValueChanged(v); });
        if (_capacityValue)
            _capacitySubscription =
                _capacityValue->Subscribe([this](float v) { OnWorkerBagCapacityValueChanged(v); });
    } else {
        if (_capacityValue)
            _capacitySubscription =
                _capacityValue->Subscribe([this](float v) { OnWorkerBagCapacityValueChanged(v); });
        if (_powerValue)
            _powerSubscription = _powerValue->Subscribe([this](float v) { OnWorkerPowerValueChanged(v); });
    }
}

void AIResourceCollector::OnWorkerPowerValueChanged(float value) {
    if (_collector) _collector->SetPowerMultiplier(value);
}

void AIResourceCollector::OnWorkerBagCapacityValueChanged(float value) {
    economy::ResourceStorage* bag = CollectorResourceStorage();
    if (!bag) return;
    const int limit = static_cast<int>(std::trunc(value));
    bag->SetResourceLimit(limit);
    // The amount to keep is read before the storage is cleared. With 12 in the bag and a value of
    // 8.7, the limit is 8 and 8 are put back. A limit of zero or less, or an empty bag, puts
    // nothing back.
    const int keep = std::min(limit, bag->GetResource(_resourceType));
    bag->ClearStorage();
    if (keep > 0) bag->AddResource(_resourceType, keep);
}

void AIResourceCollector::LinkWaterWell() {
    // Cleared first, so a failed search cannot leave the worker tied to its former well.
    _linkedResourceMine.Reset(nullptr);
    auto unlockerOf = [](const GameObject& object) -> economy::UnlockableByResource* {
        if (auto* own = object.GetComponent<economy::UnlockableByResource>()) return own;
        return object.GetComponentInParent<economy::UnlockableByResource>(true);
    };
    // The link follows the unlock chain: from the worker to its own or an ancestor's unlocker, to
    // the receiver that feeds it, to the unlocker around that receiver, and down to the mine below
    // it. Any missing step ends in no well.
    economy::UnlockableByResource* own = unlockerOf(GetGameObject());
    economy::LimitedResourceReceiverBase* receiver = own ? own->Receiver() : nullptr;
    economy::UnlockableByResource* wellUnlocker = receiver ? unlockerOf(receiver->GetGameObject()) : nullptr;
    AIResourceMine* well =
        wellUnlocker ? wellUnlocker->GetGameObject().GetComponentInChildren<AIResourceMine>(true) : nullptr;
    // The worker is not stopped by this: without a link, GetWaterWell falls back to the nearest
    // ready well.
    if (!well) {
        Debug::LogError("Water Worker " + GetGameObject().Name() + ":" +
                        (_entityId ? _entityId->Id() : std::string()) + " has no linked water well");
        return;
    }
    _linkedResourceMine.Reset(well);
}

void AIResourceCollector::OnDisable() {
    Character::OnDisable();
    StopRoutine(_watchdog);
    // The containers belong to the gameplay data. Once that is gone the stored pointers must not
    // be followed, so they are just set to null below.
    if (session::GameplayData::Instance()) {
        if (_capacityValue) _capacityValue->Unsubscribe(_capacitySubscription);
        if (_powerValue) _powerValue->Unsubscribe(_powerSubscription);
    }
    _capacityValue = nullptr;
    _powerValue = nullptr;
    _idChanged = {};
    _isWorking = false;
    // Raised last, when the worker has dropped its subscriptions and already reports that it is
    // not working.
    _disabled.Invoke(*this);
}

// ---- behaviour ----

bool AIResourceCollector::CanWorkWithWater() const {
    economy::ResourceStorage* bag = CollectorResourceStorage();
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    // Activity time is kept under the bag's id, not the worker's entity id.
    return bag && save && save->GetWorkerActivityTime(bag->Id()) > 0;
}

IAICollectorTarget* AIResourceCollector::GetWaterWell() {
    // The linked well is returned without asking whether it is ready, so its worker walks there
    // and waits even when it is dry. The fallback search does ask.
    if (_linkedResourceMine) return _linkedResourceMine.Get();
    return NearestReady<AIResourceMine>(GetTransform(), _resourceType, _collector.Get());
}

Routine AIResourceCollector::BehaviourRoutine() {
    for (;;) {
        if (!IsWaterWorker()) {
            _isWorking = true;
            // No canWork is passed, so this call does not return by itself. The send test is
            // false, which means one storage visit per round: if a bag of 5 comes away with 3
            // left, the worker gathers 2 more before trying a storage again.
            co_await CollectResourses<AIResourceSource, AIStorage>(
                [this](IAICollectorTarget& target, bool collect) {
                    const bool ready = target.IsReady(_resourceType, _collector.Get());
                    return collect ? Place() > 0 && ready : Amount() > 0 && ready;
                },
                [this] { return Place() > 0; }, [] { return false; }, {}, {});
        } else if (CanWorkWithWater()) {
            _isWorking = true;
            co_await CollectResourses<AIResourceMine, AIResourceTarget>(
                [this](IAICollectorTarget& target, bool collect) {
                    // At the well, a bag at or below the minimum keeps the worker waiting even if
                    // the well is dry. Above it, the worker stays only while there is both water
                    // and room, so it tops up when it can.
                    const bool ready = target.IsReady(_resourceType, _collector.Get());
                    return collect ? Amount() <= _minimalWaterValue || (ready && Place() > 0)
                                   : ready && Amount() > 0;
                },
                [this] { return Amount() <= _minimalWaterValue; }, [this] { return Amount() > 0; },
                [this] { return GetWaterWell(); }, [this] { return CanWorkWithWater(); });
        } else {
            // Out of activity time, the worker walks home and turns to face +z. It still counts as
            // working until it arrives, then checks again after each pause.
            co_await MoveTo(InitialPosition(), {});
            GetTransform().SetRotation(Quaternion::LookRotation(Vector3(0, 0, 1), Vector3(0, 1, 0)));
            _isWorking = false;
            co_await WaitForSeconds{kRetrySeconds};
        }
    }
}

// Alternates the two phases until canWork fails. That test is made at the start of a round, so a
// water worker whose time runs out on the way still finishes its deliveries.
template <class TSource, class TTarget>
Routine AIResourceCollector::CollectResourses(Predicate workPredicate, std::function<bool()> collectPredicate,
                                              std::function<bool()> sendPredicate,
                                              std::function<IAICollectorTarget*()> getSource,
                                              std::function<bool()> canWork) {
    for (;;) {
        if (canWork && !canWork()) co_return;
        SetReadyToCollect(false);
        while (collectPredicate()) co_await WorkWithResources<TSource>(true, workPredicate, getSource);
        // The delivery comes before the test, so each round makes at least one visit even when
        // sendPredicate is false.
        do {
            co_await WorkWithResources<TTarget>(false, workPredicate, {});
        } while (sendPredicate());
    }
}

// One visit to one target: find it, walk there, stand, and stay while the predicate holds. It
// keeps searching until a visit completes or a walk ends without a valid destination.
template <class T>
Routine AIResourceCollector::WorkWithResources(bool collect, Predicate predicate,
                                               std::function<IAICollectorTarget*()> getTarget) {
    for (;;) {
        IAICollectorTarget* found =
            getTarget ? getTarget() : NearestReady<T>(GetTransform(), _resourceType, _collector.Get());
        // The interface is not a Component, so this cast reaches the object behind it, which is
        // needed for tracking its life and for turning towards it.
        auto* component = dynamic_cast<Component*>(found);
        if (!found || !component) {
            co_await WaitForSeconds{kRetrySeconds};
            continue;
        }
        // The target can be destroyed while the routine is suspended. After the walk, the raw
        // pointers are used only behind a check of this reference.
        Ref<Component> alive(component);
        bool destinationValid = false;
        co_await MoveTo(*found, [&destinationValid](bool valid) { destinationValid = valid; });
        co_await NextFrame{};
        if (!alive) continue;  // the target went while the worker walked: search again
        // Returns instead of searching again, so the caller tests its own predicates before
        // another attempt.
        if (!destinationValid) {
            co_await WaitForSeconds{kRetrySeconds};
            co_return;
        }
        SetReadyToCollect(collect);
        LookAt(*component);
        // A worker without a collector passes straight through, as nothing could report that it
        // has come to a stand.
        WaitUntil still{[this] { return !_collector || _collector->StandingOnPlace(); }};
        co_await std::move(still);
        // The check of alive comes first and short-circuits, so the predicate is not called on a
        // destroyed target. The captured locals live in the coroutine's frame and stay valid while
        // it is suspended.
        WaitWhile working{[&, found] { return alive && predicate(*found, collect); }};
        co_await std::move(working);
        // Gathering ends with the collector shut for the walk. A delivery ends with it open, until
        // a later visit or a new round sets it again.
        SetReadyToCollect(!collect);
        if (!alive) continue;
        co_return;
    }
}

Routine AIResourceCollector::BehaviourWatchdogRoutine() {
    for (;;) {
        // Runs as a routine of its own, so restarting the behaviour does not end it. The check is
        // made once per period: a worker that stopped 1 s after a check has stood 9 s at the next
        // and is restarted at the one after, at 19 s.
        if (_collector && _collector->StandTime() > kWatchdogSeconds) RestartBehaviourRoutine();
        co_await WaitForSeconds{kWatchdogSeconds};
    }
}

// ---- spawn point ----

void AIResourceCollectorSpawnPoint::OnEnable() {
    const Transform& transform = GetTransform();
    // No root, entity id or house is given, so the worker gets a fresh id and the shared values.
    // If none could be made, nothing is stored and the next attempt comes with the next enable.
    if (AIResourceCollector* worker =
            AIResourceCollector::Create(_aiCharacterType, transform.Position(), transform.Rotation()))
        _activeCharacters.emplace_back(worker);
}

void AIResourceCollectorSpawnPoint::OnDisable() {
    // The list is emptied before any worker is destroyed, so code reacting to the destruction
    // finds no half-processed entries. References to workers that are already gone are skipped.
    std::vector<Ref<AIResourceCollector>> workers = std::move(_activeCharacters);
    _activeCharacters.clear();
    for (const Ref<AIResourceCollector>& worker : workers)
        if (worker) worker->Destroy();
}

}  // namespace wf::creatures
