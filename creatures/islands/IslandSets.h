#pragma once
// An island's guarded zones. An IslandEnemySet is one guarded group: its enemies (and, once they are
// built, enemy buildings) must all be killed before the objects behind it appear; its zone counts as
// locked until the set is unlocked (by opening its gate, or at once when it has none). Kills are kept in
// the save by entity id, so a killed enemy never spawns again. IslandObjectsSet is the island's registry
// of per-zone object sets: it knows which resource emitters still lie in locked zones, so workers only go
// to reachable ones. LevelLockIndicator is a pooled label that shows a
// required level. (The pieces of an island are marked by the map tools' IslandPart, travel/MapDisplay.h.)

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/core/Singleton.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemySpawnPoint.h"
#include "creatures/enemies/SpecialEnemies.h"
#include "economy/harvest/ResourceEmitter.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/registries/IIslandEnemySet.h"
#include "scene/registries/ZoneObjectsSet.h"
#include "travel/BaseGate.h"

namespace wf::creatures {

class IslandEnemySet : public scene::IIslandEnemySet {
public:
    scene::EntityId* EntityId() const { return _entityId.Get(); }
    session::travel::BaseGate* Gate() const { return _gate.Get(); }
    const storage::IslandEnemySetContainer* EnemySetContainer() override { return Record(); }
    // The set's saved record (made on first use); null without a save or an entity id.
    storage::IslandEnemySetContainer* Record();
    const std::vector<Ref<AIEnemy>>& Enemies() const { return _enemies; }

    // Takes an enemy its spawn point made: marks it as fighting in a battle zone, hides it when the save
    // has it killed, and otherwise follows its death.
    void Adopt(AIEnemy& enemy);
    // Sets the saved record unlocked.
    void Unlock();
    // Unlocks, then counts every spawned enemy of the set as killed.
    void Complete();
    // Shows the unlocked objects and hides the locked ones (or the other way round), skipping objects
    // already in their state and those carrying a full building site; with showVfx each switched one
    // plays the fire poof.
    void SetObjectsActive(bool value, bool showVfx);
    static void SetObjectsActive(const std::vector<Ref<GameObject>>& objects, bool value, bool showVfx);

    // Designer data for sets built in code.
    void SetEntityId(scene::EntityId* id) { _entityId.Reset(id); }
    void SetGate(session::travel::BaseGate* gate) { _gate.Reset(gate); }
    std::vector<Ref<AIEnemySpawnPoint>>& SpawnPoints() { return _enemySpawnPoints; }
    std::vector<Ref<EnemyBuilding>>& EnemyBuildings() { return _enemieBuildings; }
    std::vector<Ref<GameObject>>& ObjectsToUnlock() { return _objectsToUnlock; }
    std::vector<Ref<GameObject>>& ObjectsToLock() { return _objectsToLock; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void InitializeEnemy(IEnemy& enemy);
    void Subscribe(AIEnemy& enemy);
    void Subscribe(EnemyBuilding& building);
    void OnEnemyKilled(AIEnemy& enemy);
    void OnBuildingKilled(EnemyBuilding& building);
    // Records the kill of a listed enemy or building, then, once the set's record counts every enemy
    // killed, heals the hero and shows the unlocked objects.
    void HandleKill(IEnemy& enemy, bool listed);

    Ref<scene::EntityId> _entityId;
    Ref<session::travel::BaseGate> _gate;
    std::vector<Ref<AIEnemySpawnPoint>> _enemySpawnPoints;
    // Placed in the scene: they count towards the set, are initialised and followed like its enemies,
    // and stand inert (their enemy component off) while the set is locked.
    std::vector<Ref<EnemyBuilding>> _enemieBuildings;
    std::vector<Ref<GameObject>> _objectsToUnlock;
    std::vector<Ref<GameObject>> _objectsToLock;
    storage::IslandEnemySetContainer* _enemySetContainer = nullptr;
    std::vector<Ref<AIEnemy>> _enemies;
    std::vector<EventConnection> _killed;

public:
    WF_SERIALIZABLE(IslandEnemySet, WF_FIELD(_entityId), WF_FIELD(_gate), WF_FIELD(_enemySpawnPoints),
                    WF_FIELD(_enemieBuildings), WF_FIELD(_objectsToUnlock), WF_FIELD(_objectsToLock))
};

class IslandObjectsSet : public app::Singleton<IslandObjectsSet> {
public:
    // The island's visible emitters of the type outside locked zones; 0 without a missions set.
    int GetAvailableResourceEmittersCount(settings::ResourceType type);
    // Writes, in the missions set's order, each emitter of the type active in the scene and outside locked
    // zones into the array from its start (at most its size), and returns how many it wrote.
    int GetAvailableResourceEmitters(settings::ResourceType type,
                                     std::vector<economy::ResourceEmitter*>& into);
    bool IsLocked(const economy::ResourceEmitter& emitter) const {
        return _lockedZonesResourceEmitters.contains(&emitter.GetGameObject());
    }

    std::vector<Ref<scene::ZoneObjectsSet>>& ZoneObjectsSets() { return _zoneObjectsSets; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void BuildIndex();
    void OnZoneUnlocked(storage::IslandEnemySetContainer& record);

    std::vector<Ref<scene::ZoneObjectsSet>> _zoneObjectsSets;
    // The objects of the emitters in zones still locked.
    std::set<const GameObject*> _lockedZonesResourceEmitters;
    std::optional<std::vector<std::pair<storage::IslandEnemySetContainer*, Ref<scene::ZoneObjectsSet>>>>
        _zoneObjectsSetsByEnemyContainer;
    std::vector<EventConnection> _unlocks;

public:
    WF_SERIALIZABLE(IslandObjectsSet, WF_FIELD(_zoneObjectsSets))
};

class LevelLockIndicator : public scene::FactoryProduct {
public:
    // An indicator from the scene's factory under parent, showing the level; none without a factory.
    static LevelLockIndicator* Create(Transform* parent, int level);
    void Initialize(int level);
    void SetLabel(Text* label) { _label.Reset(label); }

private:
    Ref<Text> _label;

public:
    WF_SERIALIZABLE(LevelLockIndicator, WF_FIELD(_label))
};

class LevelLockIndicatorFactory : public scene::Factory<LevelLockIndicatorFactory, LevelLockIndicator> {
public:
    using FactoryType = scene::Factory<LevelLockIndicatorFactory, LevelLockIndicator>;
    WF_SERIALIZABLE_BASES(LevelLockIndicatorFactory, FactoryType)
};

}  // namespace wf::creatures

extern template class wf::scene::FactoryBase<wf::creatures::LevelLockIndicatorFactory,
                                             wf::creatures::LevelLockIndicator>;
