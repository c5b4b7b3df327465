/*
 * Lets a character, hero or worker, hit the emitters in its reach and bring loose pick-ups to its
 * bag. BeginCollect and EndCollect edit a list of emitters, and a single routine walks it, hitting
 * what is available and pausing between passes. Pick-ups take another path: each waits in its own
 * routine until ready, then TakePickup checks for room, starts the flight and credits the storage.
 * Waiting and flying pick-ups are recorded separately, so that CompleteDeliveries can settle both
 * before a save. Small triggers and a landing zone that finds an exit point complete the set.
 */
#include "economy/harvest/ResourceCollector.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "economy/harvest/ResourceEmitter.h"
#include "economy/popups/ResourcePopups.h"
#include "economy/resources/Resource.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/location/ILevelToolBoosts.h"
#include "session/location/Location.h"
#include "storage/service/StorageService.h"

namespace wf::economy {

using settings::CharacterAction;
using settings::UpgradeType;

// ---- the collector trigger ----

bool ResourceCollectorTrigger::IsValid(ResourceCollector& collector) {
    // The mask is a list of ids separated by spaces, compared as whole words: "hero worker" admits
    // "worker" but not "work". An empty mask admits nobody, unlike the empty resource mask further
    // down, which admits everything.
    std::istringstream words(_allowCollectorMask);
    std::string word;
    while (std::getline(words, word, ' '))
        if (!word.empty() && word == collector.Id()) return true;
    return false;
}

// ---- tools and damage ----

float ResourceCollector::GetDamage(UpgradeType upgradeType) const {
    if (IsPlayer()) {
        const session::Location* location = session::Location::Instance();
        if (location && location->IsIntroScene()) return std::numeric_limits<float>::max();
        // A golden tool (its boost runs) fells in one hit.
        if (session::ILevelToolBoosts* boosts = location ? location->LevelToolBoosts() : nullptr)
            if (boosts->ToolBoosts().IsToolBoostActive(upgradeType)) return std::numeric_limits<float>::max();
    }
    // Tool power is a gate, not a factor: any level from 1 up counts as 1, anything below makes
    // the damage 0. With multipliers 2 and 1.5, a level 3 tool deals 3, the same as a level 1
    // tool.
    const float tool = GetPower(upgradeType) >= 1 ? 1.0f : 0.0f;
    return _workerPowerMultiplier * _powerMultiplier * tool;
}

float ResourceCollector::GetActionTime(CharacterAction action) const {
    return _toolController ? _toolController->GetActionTime(action) : 0.0f;
}

void ResourceCollector::SelectTool(CharacterAction action) {
    if (_toolController) _toolController->SelectTool(action);
}

void ResourceCollector::SetInterval(float value) {
    _interval = value;
    // The animator takes a rate rather than a duration: an interval of 0.5 s becomes 2 per second.
    // An interval of zero has no such rate, so the parameter then keeps its last value.
    if (_animator && value > 0) _animator->SetFloat(CollectInterval, 1.0f / value);
    if (session::CharacterToolController* tools = _toolController.Get()) {
        // Scales axe and pickaxe action times along with the interval: 1 s gives 1, 0.45 s gives
        // 0.5. The added 0.1 keeps the multiplier above zero (about 0.09) even when the interval
        // is 0.
        const float multiplier = (value + 0.1f) / 1.1f;
        tools->SetToolActionTimeMultiplier(CharacterAction::UseAxe, multiplier);
        tools->SetToolActionTimeMultiplier(CharacterAction::UsePickaxe, multiplier);
    }
}

void ResourceCollector::SetResourceLimit(int value) {
    if (ResourceStorage* storage = _resourceStorage.Get())
        storage->SetResourceLimit(value);
    else
        Debug::LogError(gameObject()->Name() + ": the collector has no resource storage for its bag.");
}

// ---- life cycle ----

void ResourceCollector::OnEnable() {
    scene::ResourceCollector::OnEnable();
    const session::Location* location = session::Location::Instance();
    _isArena = location && location->IsArena();
    // Applies the stored interval again, so that the animator and the tool controller match it
    // from the moment of enabling.
    SetInterval(_interval);
    // A disabled object's routines have stopped.
    _collectResourceEmitterRoutine = {};
    // Entries whose routines are gone must not stay: AddResourceToCollect turns away a pick-up
    // that is already listed, so a leftover entry would block it from being collected again.
    _resourcesToCollect.clear();
    ReadyToCollect = true;
    // The save written on going to the background (or at the host's teardown) must hold what is on its
    // way to the bag.
    _autoSaveStarted =
        storage::StorageService::Instance().AutoSaveStarted.Connect([this] { CompleteDeliveries(); });
}

void ResourceCollector::OnDisable() {
    // The handler captures this collector, so it is disconnected here and connected anew by the
    // next OnEnable. A disabled collector does not answer the save signal.
    _autoSaveStarted.Disconnect();
    scene::ResourceCollector::OnDisable();
}

// Quitting tears the scenes down before the last save: what is on its way lands first.
void ResourceCollector::OnApplicationQuit() {
    CompleteDeliveries();
}

void ResourceCollector::Update() {
    Vector3 current = GetTransform().Position();
    // Height is dropped on both sides, so moving straight up or down does not count as walking.
    current.y = 0;
    Vector3 previous = _previousPosition;
    previous.y = 0;
    // The reference point moves only when the limit is passed, so slow drift adds up: with a limit
    // of 0.1 and steps of 0.04, the third frame (0.12) resets the standing time.
    if (Vector3::Distance(current, previous) > _maxStandingDistance) {
        _previousPosition = current;
        _standTime = 0;
    } else {
        _standTime += Time::DeltaTime();
    }
}

// ---- harvesting ----

void ResourceCollector::BeginCollect(BaseResourceEmitter& emitter) {
    // An emitter is listed once however often it is reported. If the routine already runs, the
    // newcomer simply joins its next pass.
    const bool listed = std::any_of(_activeEmitters.begin(), _activeEmitters.end(),
                                    [&](const Ref<BaseResourceEmitter>& e) { return e.Get() == &emitter; });
    if (!listed) _activeEmitters.emplace_back(&emitter);
    if (!_collectResourceEmitterRoutine.IsRunning()) {
        // Armed once for each start of the routine, so OnCollectingStarted fires at the first real
        // hit of a run and not merely on coming into reach.
        _collectingStartedArmed = true;
        _collectResourceEmitterRoutine = StartRoutine(CollectResourceEmitterRoutine());
    }
}

void ResourceCollector::EndCollect(BaseResourceEmitter& emitter) {
    // The routine is not stopped here: it finds the list empty at its next check and ends by
    // itself, after finishing any wait or shovel hold in progress.
    std::erase_if(_activeEmitters, [&](const Ref<BaseResourceEmitter>& e) { return e.Get() == &emitter; });
}

void ResourceCollector::SetMissingTool(BaseResourceEmitter& emitter, bool missing) {
    // Destroyed emitters are dropped without an event, since there is no longer an object to pass
    // to the handlers.
    std::erase_if(_missingToolEmitters, [](const Ref<BaseResourceEmitter>& e) { return !e; });
    const bool known = std::any_of(_missingToolEmitters.begin(), _missingToolEmitters.end(),
                                   [&](const Ref<BaseResourceEmitter>& e) { return e.Get() == &emitter; });
    // Repeating the known state does nothing, so MissingToolChanged reports changes only. The list
    // is updated before the event, and handlers already see the new state.
    if (missing == known) return;
    if (missing)
        _missingToolEmitters.emplace_back(&emitter);
    else
        std::erase_if(_missingToolEmitters,
                      [&](const Ref<BaseResourceEmitter>& e) { return e.Get() == &emitter; });
    if (MissingToolChanged.HasHandlers()) MissingToolChanged.Invoke(emitter, missing);
}

bool ResourceCollector::IsEmitterAvailable(BaseResourceEmitter& emitter, bool checkFacing) {
    if (!ReadyToCollect) return false;
    // With a mask set, an emitter that is not a ResourceEmitter is refused too, because it has no
    // resource type to compare.
    if (!_resourceMask.empty()) {
        auto* typed = dynamic_cast<ResourceEmitter*>(&emitter);
        if (!typed || std::find(_resourceMask.begin(), _resourceMask.end(), typed->ResourceType()) ==
                          _resourceMask.end())
            return false;
    }
    // The second question is for a collector that has not turned yet: TurnToWhenStanding asks it
    // to learn whether turning is worthwhile.
    return checkFacing ? emitter.IsAvailable(*this) : emitter.IsAvailableFacingIt(*this);
}

bool ResourceCollector::TurnToWhenStanding(BaseResourceEmitter& emitter) {
    // The hero who walked past a tree and stopped beyond it has it behind: standing in its reach, the
    // hero turns to it and goes on, as from the side it came from. Workers turn to their own targets.
    if (!IsPlayer() || !StandingOnPlace() || !IsEmitterAvailable(emitter, false)) return false;
    Vector3 toEmitter = emitter.GetTransform().Position() - GetTransform().Position();
    // Flattened so that the hero turns without tilting up or down towards an emitter at another
    // height.
    toEmitter.y = 0;
    // Directly above or below the emitter there is no horizontal direction to look along, so no
    // turn is made.
    if (toEmitter.SqrMagnitude() <= 1e-10f) return false;
    GetTransform().SetRotation(Quaternion::LookRotation(toEmitter.Normalized(), GetTransform().Up()));
    return true;
}

Routine ResourceCollector::CollectResourceEmitterRoutine() {
    while (!_activeEmitters.empty()) {
        // An emitter switched off leaves the list for good: after being switched on again it needs
        // a new BeginCollect.
        std::erase_if(_activeEmitters, [](const Ref<BaseResourceEmitter>& e) {
            return !e || !e->gameObject()->ActiveInHierarchy();
        });
        CharacterAction action = CharacterAction::Empty;
        float wait = _interval;
        // Newest first; every available emitter is hit, and the action kept is the earliest entered one's.
        const std::vector<Ref<BaseResourceEmitter>> emitters = _activeEmitters;
        for (auto it = emitters.rbegin(); it != emitters.rend(); ++it) {
            BaseResourceEmitter* emitter = it->Get();
            if (!emitter) continue;
            if (!IsEmitterAvailable(*emitter) &&
                !(TurnToWhenStanding(*emitter) && IsEmitterAvailable(*emitter)))
                continue;
            if (_collectingStartedArmed) {
                _collectingStartedArmed = false;
                if (OnCollectingStarted.HasHandlers()) OnCollectingStarted.Invoke();
            }
            const CharacterAction result = emitter->Collect(*this);
            if (result != CharacterAction::Empty) action = result;
            // One such emitter removes the pause for the whole pass, including the other emitters
            // hit in it.
            if (emitter->IgnoreInterval()) wait = 0;
        }
        if (action != CharacterAction::Empty) {
            if (_animator) _animator->DoCharacterAction(action);
            SelectTool(action);
            if (wait > 0)
                co_await WaitForSeconds{wait};
            else
                co_await NextFrame{};
            // The shovel is held for a while after the normal wait and then put away, so a digging
            // pass lasts the wait plus the hold.
            if (action == CharacterAction::UseShovel) {
                co_await WaitForSeconds{kShovelHoldSeconds};
                SelectTool(CharacterAction::None);
            }
        } else {
            co_await NextFrame{};
        }
    }
    // With the handle cleared, the next BeginCollect starts a new routine and arms
    // OnCollectingStarted again.
    _collectResourceEmitterRoutine = {};
}

// ---- pick-ups ----

bool ResourceCollector::IsValidTarget(scene::IBaseResource& pickup) {
    if (pickup.WasCollected()) return false;
    if (_resourceMask.empty()) return true;
    auto* resource = dynamic_cast<Resource*>(&pickup);
    return resource &&
           std::find(_resourceMask.begin(), _resourceMask.end(), resource->Type()) != _resourceMask.end();
}

void ResourceCollector::OnBeginInteraction(scene::IBaseResource& pickup) {
    // With _notWasteResources set, contact alone collects nothing: pick-ups then come in through
    // ForceCollectResource.
    if (!_notWasteResources) AddResourceToCollect(pickup);
}

void ResourceCollector::OnEndInteraction(scene::IBaseResource& pickup) {
    // A pick-up marked DontWaste stays queued after contact ends, and its routine goes on waiting
    // for it to become ready.
    if (_notWasteResources || pickup.DontWaste(*this)) return;
    RemoveResourceToCollect(pickup);
}

void ResourceCollector::ForceCollectResource(scene::IBaseResource& pickup, bool ignoreRules) {
    // ignoreRules skips both the mode and the mask. Without it, the call works only in the
    // _notWasteResources mode and for a valid target.
    if (ignoreRules || (_notWasteResources && IsValidTarget(pickup))) AddResourceToCollect(pickup);
}

void ResourceCollector::AddResourceToCollect(scene::IBaseResource& pickup) {
    // The pick-up's address is the key, so a second contact while it is pending does not start a
    // second routine and collect it twice.
    if (!gameObject()->ActiveInHierarchy() || _resourcesToCollect.count(&pickup)) return;
    if (auto* resource = dynamic_cast<Resource*>(&pickup)) resource->InitiateCollect(*this, true);
    std::shared_ptr<ObjectHandle> alive;
    // The handle tells later whether the object still exists. A pick-up that is not an Object has
    // no handle and is treated as present throughout.
    if (auto* object = dynamic_cast<Object*>(&pickup)) alive = object->Handle();
    // The entry exists before the routine's first step, which may already finish and forget it.
    _resourcesToCollect[&pickup] = {{}, alive};
    RoutineHandle handle = StartRoutine(CollectResource(&pickup, std::move(alive)));
    if (handle.IsRunning()) {
        // The entry is looked up again because the routine's first step may have changed the map;
        // writing through the index operator could bring back a forgotten entry.
        auto it = _resourcesToCollect.find(&pickup);
        if (it != _resourcesToCollect.end()) it->second.routine = handle;
    }
}

void ResourceCollector::RemoveResourceToCollect(scene::IBaseResource& pickup) {
    auto it = _resourcesToCollect.find(&pickup);
    if (it == _resourcesToCollect.end()) return;
    if (it->second.routine.IsRunning()) {
        StopRoutine(it->second.routine);
        // Takes back the InitiateCollect(true) sent on queuing, but only while the routine is
        // still waiting.
        if (auto* resource = dynamic_cast<Resource*>(&pickup)) resource->InitiateCollect(*this, false);
    }
    _resourcesToCollect.erase(it);
}

Routine ResourceCollector::CollectResource(scene::IBaseResource* pickup,
                                           std::shared_ptr<ObjectHandle> alive) {
    auto gone = [alive] { return alive && !alive->object; };
    {
        // Existence is tested before the pick-up is touched, since it may be destroyed during the
        // wait; the condition then ends the wait instead of reading a dead object.
        WaitUntil ready{[pickup, gone] { return gone() || pickup->IsReadyToCollect(); }};
        co_await std::move(ready);
    }
    if (!gone()) TakePickup(*pickup);
    // The entry goes whether the pick-up was taken, refused or destroyed. A refused one needs a
    // new contact or a forced call to be tried again. The pointer serves only as a key here.
    _resourcesToCollect.erase(pickup);
}

// Returns true once the pick-up has been sent off, false if it stays where it is. quiet suppresses
// the refusal feedback, which CompleteDeliveries uses when it tries pick-ups on its own.
bool ResourceCollector::TakePickup(scene::IBaseResource& pickup, bool quiet) {
    auto* resource = dynamic_cast<Resource*>(&pickup);
    if (!resource) {
        // Experience, tools, offers and the like do their own crediting.
        SendFlying(pickup);
        return true;
    }
    const session::Location* location = session::Location::Instance();
    // In the intro scene only the player collects, and the flight is all that happens here: no
    // room check, no storage credit and no counter.
    if (location && location->IsIntroScene()) {
        if (!IsPlayer()) return false;
        SendFlying(*resource);
        return true;
    }
    const int amount = resource->Amount();
    const std::string& placement = resource->Placement();
    // The placement is searched for either store mark anywhere in its text, so goods the player
    // bought are taken even when the bag is full.
    const bool paidFor =
        IsPlayer() && !placement.empty() &&
        (placement.find(ResourceStorage::UnlimitResourcePlacementMask_IAPStore) != std::string::npos ||
         placement.find(ResourceStorage::UnlimitResourcePlacementMask_IAPRemoteOffer) != std::string::npos);
    const bool forced = paidFor || resource->DontWaste(*this) || resource->IgnoreAvailablePlace();
    ResourceStorage* storage = _resourceStorage.Get();
    const ResourceType type = resource->Type();
    // A pick-up is taken whole or not at all: with room for 3, an amount of 5 is refused. A
    // collector without storage refuses everything that is not forced.
    if (!forced && (!storage || storage->GetAvailablePlace(type) < amount)) {
        if (IsPlayer() && !quiet) {
            resource->CantCollect();
            if (CantCollectResource.HasHandlers()) CantCollectResource.Invoke(*resource);
        }
        return false;
    }
    // Read before Collect runs, so the decision to credit rests on the state in which the pick-up
    // arrived.
    const bool credited = resource->AlreadyCredited();
    SendFlying(*resource);
    if (!credited && storage) storage->AddResource(type, amount, placement, forced);
    if (amount > 0 && !_isArena) CollectResourceCounter::Create(GetTransform(), amount);
    return true;
}

void ResourceCollector::SendFlying(scene::IBaseResource& pickup) {
    // Flights seen to have ended, or whose pick-up is gone, are forgotten.
    std::erase_if(_inFlight, [](const auto& entry) {
        // The handle is checked first, because asking a destroyed pick-up about its flight would
        // read freed memory.
        return (entry.second && !entry.second->object) || !entry.first->InCollectFlight();
    });
    pickup.Collect(*this);
    std::shared_ptr<ObjectHandle> alive;
    if (auto* object = dynamic_cast<Object*>(&pickup)) alive = object->Handle();
    // Asked after Collect: a pick-up that does not start a flight has nothing left to finish and
    // is not recorded.
    if (pickup.InCollectFlight()) _inFlight.emplace_back(&pickup, std::move(alive));
}

void ResourceCollector::CompleteDeliveries() {
    // The waits first: a pick-up taken now starts a flight, which then ends with the others.
    std::vector<std::pair<scene::IBaseResource*, PendingPickup>> waiting(_resourcesToCollect.begin(),
                                                                         _resourcesToCollect.end());
    for (auto& [pickup, pending] : waiting) {
        if (pending.alive && !pending.alive->object) continue;
        if (pickup->WasCollected()) continue;
        // A fish not yet caught is not on its way: it stays in the water, waited for as before.
        if (auto* resource = dynamic_cast<Resource*>(pickup); resource && resource->AwaitsOutsideReadiness())
            continue;
        // A pick-up the bag has no room for stays where it is, waiting as before.
        if (!TakePickup(*pickup, /*quiet*/ true)) continue;
        auto it = _resourcesToCollect.find(pickup);
        if (it != _resourcesToCollect.end()) {
            // The waiting routine must stop once its pick-up is taken, or it would wake later and
            // take it a second time.
            if (it->second.routine.IsRunning()) StopRoutine(it->second.routine);
            _resourcesToCollect.erase(it);
        }
    }
    std::vector<std::pair<scene::IBaseResource*, std::shared_ptr<ObjectHandle>>> flying;
    // Swapping empties the record before any flight is finished, so whatever FinishCollect sets
    // off cannot disturb the list being walked.
    flying.swap(_inFlight);
    for (auto& [pickup, alive] : flying) {
        if (alive && !alive->object) continue;
        pickup->FinishCollect();
    }
}

// ---- receivers ----

bool ResourceCollector::IsAvailable(const void* receiver) const {
    // The receiver is compared by address only. It may proceed when nobody holds the lock, when it
    // is the holder, or when the holder is marked full.
    if (!_currentLimitedResourceReceiver || _currentLimitedResourceReceiver == receiver) return true;
    return _currentReceiverFull;
}

void ResourceCollector::Lock(const void* receiver) {
    // A refused lock is silent. If A holds it, a call from B changes nothing until A is marked
    // full; then B takes over and the mark is cleared for B.
    if (IsAvailable(receiver)) {
        _currentLimitedResourceReceiver = receiver;
        _currentReceiverFull = false;
    }
}

void ResourceCollector::Unlock(const void* receiver) {
    // The same test guards release: another receiver cannot free a holder that still has room, but
    // can clear one marked full.
    if (IsAvailable(receiver)) {
        _currentLimitedResourceReceiver = nullptr;
        _currentReceiverFull = false;
    }
}

// ---- the boat ----

void ResourceCollector::OnEnterToBoat() {
    // Handlers run before the object is switched off, so they still find the character active.
    if (EnterTheBoat.HasHandlers()) EnterTheBoat.Invoke();
    gameObject()->SetActive(false);
}

void ResourceCollector::OnExitFromBoat(Vector3 position) {
    // Moved before being switched on, so the character does not become active at the place where
    // it boarded.
    GetTransform().SetPosition(position);
    gameObject()->SetActive(true);
}

// ---- the mono trigger and the landing zone ----

bool ResourceMonoTrigger::IsValid(scene::IBaseResource& pickup) {
    // Admits a pick-up only while no other is inside; the one already inside does not block
    // itself.
    for (scene::IBaseResource* inside : Targets)
        if (inside != &pickup) return false;
    return TriggerBase::IsValid(pickup);
}

void ResourceMonoTrigger::OnTriggerStay(Collider& other) {
    // A pick-up refused because the place was taken gets no second enter event while it stays
    // inside, so it is offered again once the trigger is empty.
    if (Targets.empty()) OnTriggerEnter(other);
}

Vector3 Sand::GetExit(Vector3 position) const {
    const BoxCollider* box = _collider.Get();
    if (!box) return GetTransform().Position();
    const Transform& frame = box->GetTransform();
    // Clamping in the box's own space respects its rotation and scale. With centre 0 and size 4
    // along x, a local 5 becomes 2 while -1 stays: a point outside moves to the nearest face, edge
    // or corner, one inside is kept.
    const Vector3 local = frame.InverseTransformPoint(position);
    const Vector3 half = box->Size() * 0.5f;
    const Vector3 c = box->Center();
    const Vector3 clamped{std::clamp(local.x, c.x - half.x, c.x + half.x),
                          std::clamp(local.y, c.y - half.y, c.y + half.y),
                          std::clamp(local.z, c.z - half.z, c.z + half.z)};
    return frame.TransformPoint(clamped);
}

MessageInfoHandlerResource* ResourceCollector::MessageTip() const {
    // Gives null both when no handler is set and when the one set is of another type, so callers
    // must check.
    return dynamic_cast<MessageInfoHandlerResource*>(_messageInfoHandlerResource.Get());
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceCollector, "ResourceCollector");

WF_COMPONENT(wf::economy::ResourceMonoTrigger, "ResourceMonoTrigger");

WF_COMPONENT(wf::economy::Sand, "Sand");
