/*
 * Ties emitters to state that outlasts one harvest: a cave's saved record, a plot's purchase and a
 * round counter. The cave part is driven from outside, by a store pass and a later restore pass
 * over the enabled instances, which meet in a container keyed by level name and then by entity id.
 * The other two components subscribe to their emitters' Collected events when enabled and let go
 * when disabled, so harvests in between go unseen. One of them counts distinct emitters and
 * finishes in a routine a frame later; the other counts events, whichever emitter sent them, and
 * acts within the event itself.
 */
#include "economy/harvest/EmitterGroups.h"

#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/gameplay/GameplayData.h"
#include "session/location/Location.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/WorldRecords.h"

namespace wf::economy {

// ---- CaveResourceEmitter ----

std::string CaveResourceEmitter::CaveName() const {
    const session::Location* location = session::Location::Instance();
    return location ? location->LevelName() : std::string();
}

std::string CaveResourceEmitter::Id() const {
    return _entityId ? _entityId->Id() : std::string();
}

// Looked up anew on each call, so the container is that of the level loaded at that moment. Null
// means the world save group is not there; callers then do nothing.
storage::IslandCaveStateContainer* CaveResourceEmitter::State() const {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!world) return nullptr;
    return &world->GetIslandCaveStateContainer(CaveName());
}

void CaveResourceEmitter::StoreState() {
    if (!_resourceEmitter || Id().empty()) {
        Debug::LogError("CaveResourceEmitter on " + gameObject()->Name() +
                        ": no emitter or no entity id; its health is not kept");
        return;
    }
    if (storage::IslandCaveStateContainer* state = State())
        state->SetEntityHealthCondition(Id(), _resourceEmitter->Health());
}

void CaveResourceEmitter::RestoreState() {
    if (!_resourceEmitter || Id().empty()) return;
    storage::IslandCaveStateContainer* state = State();
    float health = 0;
    // Without a kept value the emitter stays as it is, so restoring is harmless for a rock that
    // was never stored.
    if (!state || !state->GetEntityHealthCondition(Id(), health)) return;
    _resourceEmitter->SetHeathAndUpdateView(health);
    // Forgotten once applied: a value left here would undo later mining or regrowth at the next
    // restore.
    state->ClearEntityHealthCondition(Id());
}

void CaveResourceEmitter::StoreStateAll() {
    // A copy: storing touches no instance, but the list is the live one.
    const std::vector<CaveResourceEmitter*> emitters = GetInstances();
    for (CaveResourceEmitter* emitter : emitters) emitter->StoreState();
}

void CaveResourceEmitter::RestoreStateAll() {
    const std::vector<CaveResourceEmitter*> emitters = GetInstances();
    for (CaveResourceEmitter* emitter : emitters) emitter->RestoreState();
}

// ---- GrowEmitter ----

void GrowEmitter::SetParts(std::vector<Ref<BaseResourceEmitter>> emitters, UnlockableByResource* unlockable) {
    // Only stores the references. The subscriptions are made in OnEnable, so the parts have to be
    // set before the component is enabled.
    _resourceEmitters = std::move(emitters);
    _unlockableByResource.Reset(unlockable);
}

// Rebuilds the count from nothing: old connections go first, so no emitter reports twice, and the
// harvested set is refilled from the saved healths. Without a storage save group each emitter
// counts as not yet harvested.
void GrowEmitter::OnEnable() {
    _connections.clear();
    _collected.clear();
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    for (const Ref<BaseResourceEmitter>& ref : _resourceEmitters) {
        BaseResourceEmitter* emitter = ref.Get();
        if (!emitter) continue;
        _connections.push_back(emitter->Collected.Connect(
            [this](BaseResourceEmitter& collected, ResourceCollector&) { OnCollected(collected); }));
        // A plot harvested before the level was loaded: its emitters are kept at no health.
        float stored = 0;
        if (save && save->GetEmitterHealth(emitter->StaticObjectId(), stored) && stored <= 0)
            _collected.insert(emitter);
    }
}

void GrowEmitter::OnDisable() {
    _connections.clear();
}

void GrowEmitter::OnCollected(BaseResourceEmitter& emitter) {
    // A set, so one emitter harvested twice counts once. With two emitters A and B, the harvests
    // A, A leave the size at 1 and return below; B brings it to 2 and the plot is done.
    _collected.insert(&emitter);
    if (_collected.size() < _resourceEmitters.size()) return;
    // Emptied now and not in the routine, so a harvest that comes before the next frame already
    // belongs to the new round.
    _collected.clear();
    // The harvested emitter goes on with its own collect after this handler (it starts regrowing), and
    // un-buying hides the plot's emitters: the plot is un-bought on the next frame, once that is done.
    if (!_unPurchaseRoutine.IsRunning()) _unPurchaseRoutine = StartRoutine(UnPurchaseRoutine());
}

Routine GrowEmitter::UnPurchaseRoutine() {
    co_await NextFrame{};
    // Resolved after the wait, so a plot or receiver that went away during that frame is noticed
    // here.
    LimitedResourceReceiverBase* receiver =
        _unlockableByResource ? _unlockableByResource->Receiver() : nullptr;
    if (!receiver) {
        Debug::LogError("GrowEmitter on " + gameObject()->Name() + ": no plot purchase to un-buy");
        co_return;
    }
    receiver->UnPurchase();
}

// ---- MultyEmitterResourceBonusHandler ----

void MultyEmitterResourceBonusHandler::OnEnable() {
    _connections.clear();
    for (const Ref<ResourceEmitter>& ref : _resourceEmitters)
        if (ResourceEmitter* emitter = ref.Get())
            _connections.push_back(emitter->Collected.Connect(
                [this](BaseResourceEmitter& collected, ResourceCollector& collector) {
                    OnCollected(collected, collector);
                }));
}

// The counter is kept, so a round broken off by disabling goes on where it stopped.
void MultyEmitterResourceBonusHandler::OnDisable() {
    _connections.clear();
}

// Only the event that finds the counter at 0 can drop a bonus, and the counter moves on whether it
// did or not. A worker who makes the first depletion therefore uses up that round's bonus, and the
// player gets none until the next round. With a group of one, the counter goes to 1 and straight
// back to 0, so each depletion is a first one.
void MultyEmitterResourceBonusHandler::OnCollected(BaseResourceEmitter& collected,
                                                   ResourceCollector& collector) {
    auto* emitter = dynamic_cast<ResourceEmitter*>(&collected);
    if (!emitter) return;
    if (counter == 0) {
        const session::GameplayData* gameplay = session::GameplayData::Instance();
        const int amount = collector.IsPlayer() && gameplay
                               ? gameplay->GetBedResourceCollectBonus(emitter->ResourceType())
                               : 0;
        // The bonus stays in the world for whoever picks it up; it is not handed to the collector.
        if (amount > 0) {
            Resource::CreateSet(emitter->ResourceType(), emitter->GetTransform().Position(), amount,
                                emitter->BehaviourType(), Placement);
            BonusDropped.Invoke(*emitter, amount);
        }
    }
    if (++counter >= static_cast<int>(_resourceEmitters.size())) counter = 0;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::CaveResourceEmitter, "CaveResourceEmitter");
WF_COMPONENT(wf::economy::GrowEmitter, "GrowEmitter");
WF_COMPONENT(wf::economy::MultyEmitterResourceBonusHandler, "MultyEmitterResourceBonusHandler");
