#pragma once
// The enemies of a hand-built cave and the state the cave keeps between visits and deaths (one per cave
// scene). It stores and restores every spawn point's enemy health in the save's record of the cave, so a
// wounded boss stays wounded and a killed one stays dead, answers whether the boss still lives, and
// handles the hero's death there: a share of the carried resources drops where the hero fell, is recorded,
// and is laid out again after the restart until the hero collects it. In arenas all of this is off.

#include <memory>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "creatures/enemies/AIEnemySpawnPoint.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "session/fog/IFogOfWarBoss.h"
#include "session/location/ICaveEnemies.h"

namespace wf::storage {
class IslandCaveStateContainer;
class SaveWorldMembers;
}  // namespace wf::storage
namespace wf::economy {
class ResourceStorage;
}

namespace wf::caves {

class CaveEnemySet : public app::Singleton<CaveEnemySet>,
                     public session::ICaveEnemySet,
                     public session::ICaveState,
                     public session::IFogOfWarBoss {
public:
    const std::vector<Ref<creatures::AIEnemySpawnPoint>>& AIEnemySpawnPoints() const {
        return _enemySpawnPoints;
    }
    // The location's arena flag (false without a location).
    static bool IsArena();
    // The saved state of this cave, made empty when the save has none; null without a save.
    storage::IslandCaveStateContainer* IslandCaveStateContainer() const;

    // ---- session::ICaveEnemySet ----
    int EnemySpawnPointCount() const override { return static_cast<int>(_enemySpawnPoints.size()); }
    // True in an arena; otherwise whether some spawn point passes IsBossAndAlive.
    bool IsBossAlive() const override;
    // False for a point that is not a boss's; a stored health decides (above 0: alive); without one the
    // point's own answer.
    bool IsBossAndAlive(creatures::AIEnemySpawnPoint& spawnPoint) const;
    // The first boss point in list order; none without one.
    creatures::AIEnemySpawnPoint* GetBoss() const;

    // ---- session::IFogOfWarBoss ----
    // Whether the boss's spawn point reads Triggered (its enemy known dead, not spawned again): the cave's
    // fog ends for good then. False without a boss point.
    bool BossTriggered() const override;

    // ---- session::ICaveState (nothing in arenas) ----
    // The spawn points' enemies and every cave emitter keep their health from the death to the restart.
    void StoreHealthCondition() override;
    void RestoreHealthCondition() override;
    void ClearHealthCondition();
    void DropPlayerResources(scene::ResourceCollector& hero, const std::string& placement) override;
    // The death drop from the bag: the settings' share of each listed type, truncated, dropped at the
    // bag's place (kept, not collectable) and recorded in place of any earlier drop.
    void DropPlayerResources(economy::ResourceStorage& storage, const std::string& placement);
    // The recorded drop laid out again at its point; each pick-up collected leaves the record.
    void RestorePlayerResources(const std::string& placement) override;

    // Designer data for a set built in code.
    void SetEnemySpawnPoints(const std::vector<creatures::AIEnemySpawnPoint*>& points) {
        _enemySpawnPoints.assign(points.begin(), points.end());
    }

protected:
    // While the cave runs, each autosave (the app paused or quit, a save in the middle of a fight) keeps
    // the enemies' health in the cave's record as leaving the cave does.
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The spawn points whose enemy was seen; the emitters and the store time stay as the last leave or
    // death left them. Nothing once the cave's state was cleared (it was completed) or in arenas.
    void StoreHealthForAutoSave();

    std::vector<Ref<creatures::AIEnemySpawnPoint>> _enemySpawnPoints;
    EventConnection _autoSaveStarted;
    bool _stateCleared = false;
    // The record lives in the save's world group; the group is held weakly, so a save replaced by a cloud
    // save is fetched again rather than read through a stale pointer.
    mutable storage::IslandCaveStateContainer* _islandCaveStateContainer = nullptr;
    mutable std::weak_ptr<storage::SaveWorldMembers> _world;

public:
    WF_SERIALIZABLE(CaveEnemySet, WF_FIELD(_enemySpawnPoints))
};

}  // namespace wf::caves
