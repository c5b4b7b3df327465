#pragma once
// A placed spot that puts one enemy into the world (islands and caves) and, in caves, keeps that enemy's
// health in the saved cave state so that a cave left and entered again shows wounded or dead enemies.
// A point forgets its enemy once the enemy is killed or goes back to its pool: pooled enemies are reused
// by other points and scripts, and a killed boss must read dead rather than come back.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "storage/save/WorldRecords.h"

namespace wf::creatures {

class AIEnemySpawnPoint : public Component {
public:
    AIEnemyType Type() const { return _type; }
    void SetType(AIEnemyType type) { _type = type; }
    scene::EntityId* EntityId() const { return _entityId.Get(); }
    void SetEntityId(scene::EntityId* id) { _entityId.Reset(id); }
    // The point's id (empty without an id component).
    std::string Id() const;
    void SetAutospawn(bool value) { _autospawn = value; }

    // The point's live enemy; none before it spawned and after it was killed or returned.
    AIEnemy* Enemy() const { return _enemy.Get(); }
    void SetEnemy(AIEnemy* enemy);
    const settings::EnemyDescriptor* Descriptor();
    bool IsBoss();
    // The saved state of the running level's cave; null without a save.
    storage::IslandCaveStateContainer* IslandCaveStateContainer();
    // A cave state other than the running level's (points set up in code).
    void SetIslandCaveStateContainer(storage::IslandCaveStateContainer* container) {
        _islandCaveStateContainer = container;
    }
    bool Triggered() const { return _triggered; }
    void SetTriggered(bool value) { _triggered = value; }

    // The live enemy's state; after its death false; without one, the cave state's: alive when it holds
    // no health for the point or more than 0.
    bool IsAlive();
    void CreateEnemy(std::function<void(AIEnemy&)> callback = {});
    Vector3 GetCurrentPosition() const;
    // Bosses, and every enemy when killed enemies do not respawn, keep their health between visits.
    bool UseStoreHealth();
    void StoreHealthCondition();
    // A live enemy, or the health it had when the point let it go: what StoreHealthCondition would store
    // was seen. Before the enemy spawned the point knows nothing to store.
    bool HasHealthToStore() const { return _enemy.Get() || _lastHealth.has_value(); }
    void RestoreHealthCondition();
    void ClearHealthCondition();
    // Adopts an existing enemy: its type, its id, its scene, parent and pose.
    void Initialize(AIEnemy& enemy);

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Forget(bool killed);
    Routine AutospawnRoutine();

    AIEnemyType _type = AIEnemyType::Orc;
    Ref<scene::EntityId> _entityId;
    bool _autospawn = false;
    Ref<AIEnemy> _enemy;
    const settings::EnemyDescriptor* _descriptor = nullptr;
    storage::IslandCaveStateContainer* _islandCaveStateContainer = nullptr;
    bool _triggered = false;
    // The health the enemy had when the point let it go (0 once killed); none while it lives or before it
    // spawned.
    std::optional<float> _lastHealth;
    EventConnection _killed;
    EventConnection _returned;
    bool _subscribed = false;

public:
    WF_SERIALIZABLE(AIEnemySpawnPoint, WF_FIELD(_type), WF_FIELD(_entityId), WF_FIELD(_autospawn))
};

}  // namespace wf::creatures
