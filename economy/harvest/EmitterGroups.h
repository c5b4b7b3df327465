#pragma once
// Small components that watch one emitter or a group of them. A cave emitter keeps its emitter's health in
// the cave's saved state from the hero's death to the restart, so a half-mined rock stays half mined. A
// grow emitter un-buys its plot once every emitter on it was harvested (on the frame after the last
// harvest, once that emitter has begun regrowing), so it can be bought and planted again. A bonus handler
// drops the bed bonus once per full round of depletions of its group.

#include <set>
#include <string>
#include <vector>

#include "economy/harvest/ResourceEmitter.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "scene/registries/MultiInstanceBehaviour.h"

namespace wf::storage {
class IslandCaveStateContainer;
}

namespace wf::economy {

class CaveResourceEmitter : public scene::MultiInstanceBehaviour<CaveResourceEmitter> {
public:
    // The current level's name, and the entity id the health is kept under (empty without one).
    std::string CaveName() const;
    std::string Id() const;
    ResourceEmitter* Emitter() const { return _resourceEmitter.Get(); }

    // Keeps the emitter's current health in the cave's saved state.
    void StoreState();
    // Puts a kept health back on the emitter (its parts redrawn, nothing dropped) and forgets it.
    void RestoreState();
    // The same for every enabled cave emitter.
    static void StoreStateAll();
    static void RestoreStateAll();

    void SetParts(scene::EntityId* id, ResourceEmitter* emitter) {
        _entityId.Reset(id);
        _resourceEmitter.Reset(emitter);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    storage::IslandCaveStateContainer* State() const;

    Ref<scene::EntityId> _entityId;
    Ref<ResourceEmitter> _resourceEmitter;

public:
    WF_SERIALIZABLE(CaveResourceEmitter, WF_FIELD(_entityId), WF_FIELD(_resourceEmitter))
};

class GrowEmitter : public Component {
public:
    // The emitters harvested since the plot was last bought.
    std::size_t CollectedCount() const { return _collected.size(); }

    void SetParts(std::vector<Ref<BaseResourceEmitter>> emitters, UnlockableByResource* unlockable);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnCollected(BaseResourceEmitter& emitter);
    Routine UnPurchaseRoutine();

    std::vector<Ref<BaseResourceEmitter>> _resourceEmitters;
    Ref<UnlockableByResource> _unlockableByResource;
    std::set<BaseResourceEmitter*> _collected;
    std::vector<EventConnection> _connections;
    RoutineHandle _unPurchaseRoutine;

public:
    WF_SERIALIZABLE(GrowEmitter, WF_FIELD(_resourceEmitters), WF_FIELD(_unlockableByResource))
};

class MultyEmitterResourceBonusHandler : public Component {
public:
    static constexpr const char* Placement = "collect_drop";

    // Depletions since the last bonus-giving one, back to 0 after a full round (not saved).
    int Counter() const { return counter; }

    std::vector<Ref<ResourceEmitter>>& ResourceEmitters() { return _resourceEmitters; }

    // A bonus left in the world: the emitter it lies at, and the pieces of the emitter's type.
    Event<const ResourceEmitter&, int> BonusDropped;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnCollected(BaseResourceEmitter& emitter, ResourceCollector& collector);

    std::vector<Ref<ResourceEmitter>> _resourceEmitters;
    int counter = 0;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(MultyEmitterResourceBonusHandler, WF_FIELD(_resourceEmitters))
};

}  // namespace wf::economy
