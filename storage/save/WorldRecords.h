#pragma once
// The save's records of the open world beyond the zone families: an island enemy set (which of its
// enemies were killed, whether its zone is unlocked) and the saved state of a cave or distant island
// (the health of its enemies and emitters, the resources the player dropped on dying there, the number of
// resources collected there).

#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::storage {

// Held by shared pointer in the save, since the scene's sets keep their record and its events.
class IslandEnemySetContainer {
public:
    IslandEnemySetContainer() = default;
    IslandEnemySetContainer(const IslandEnemySetContainer&) = delete;
    IslandEnemySetContainer& operator=(const IslandEnemySetContainer&) = delete;

    int EnemiesCount() const { return _enemiesCount; }
    int KilledEnemyCount() const { return static_cast<int>(_killedEnemies.size()); }
    bool WasEnemyKilled(const std::string& id) const;
    // The scene gives the number of enemies in the set; no event.
    void SetOverallEnemiesCount(int count) { _enemiesCount = count; }
    // Also true for a set of no enemies.
    bool AllEnemiesAreKilled() const { return KilledEnemyCount() >= _enemiesCount; }
    // Records a new id once; OnAllEnemiesAreKilled follows when the set is then complete.
    void SetEnemyKilled(const std::string& id);
    bool Unlocked() const { return _unlocked; }
    // ZoneUnlocked follows when the flag turns on.
    void SetUnlocked(bool value);

    Event<> OnAllEnemiesAreKilled;
    Event<IslandEnemySetContainer&> ZoneUnlocked;

private:
    bool _unlocked = false;
    std::vector<std::string> _killedEnemies;
    int _enemiesCount = 0;

public:
    WF_SERIALIZABLE(IslandEnemySetContainer, WF_FIELD(_unlocked), WF_FIELD(_killedEnemies),
                    WF_FIELD(_enemiesCount))
};

// Written under short keys; the long keys of older saves are still read.
class IslandCaveStateContainer {
public:
    void SetEntityHealthCondition(const std::string& id, float value) { _enemyHealthConditions[id] = value; }
    // False (and value untouched) when the entity has no stored health.
    bool GetEntityHealthCondition(const std::string& id, float& value) const;
    void ClearEntityHealthCondition(const std::string& id) { _enemyHealthConditions.erase(id); }
    const std::map<std::string, float>& EnemyHealthConditions() const { return _enemyHealthConditions; }

    // The enemy state was stored now (device clock).
    void UpdateStoreTime();
    // Seconds from the last store to now (device clock).
    float GetLastStoreTimeDelta() const;
    DateTime LastStoreTime() const { return _lastStoreTime; }

    ResourceStorageContainer& DroppedResources() { return _dropedResources; }
    const Vector3& DroppedResourcesPoint() const { return _dropedResourcesPoint; }
    void SetDroppedResourcesPoint(const Vector3& point) { _dropedResourcesPoint = point; }
    int CollectedResourceCounter() const { return _collectedResourceCounter; }
    void SetCollectedResourceCounter(int value) { _collectedResourceCounter = value; }

private:
    std::map<std::string, float> _enemyHealthConditions;
    ResourceStorageContainer _dropedResources;
    Vector3 _dropedResourcesPoint{0.0f, 0.0f, 0.0f};
    DateTime _lastStoreTime = DateTime::MinValue();
    int _collectedResourceCounter = 0;

public:
    WF_SERIALIZABLE(IslandCaveStateContainer,
                    WF_MEMBER("hc", _enemyHealthConditions, ::wf::ser::Alias("_enemyHealthConditions")),
                    WF_MEMBER("dr", _dropedResources, ::wf::ser::Alias("_dropedResources")),
                    WF_MEMBER("drp", _dropedResourcesPoint, ::wf::ser::Alias("_dropedResourcesPoint")),
                    WF_MEMBER("lst", _lastStoreTime, ::wf::ser::Alias("_lastStoreTime")),
                    WF_MEMBER("rc", _collectedResourceCounter,
                              ::wf::ser::Alias("_collecctedResourceCounter")))
};

}  // namespace wf::storage
