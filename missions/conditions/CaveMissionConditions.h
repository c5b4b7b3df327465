#pragma once
// Conditions on fights in places: an island enemy zone cleared (DestroyZoneEnemiesMissionCondition), caves
// finished since the tutorial id was set (CompleteCaveMissionCondition), the cave behind an enemy zone
// unlocked (CompleteLockerCaveMissionCondition), and arena levels passed (ArenaLevelMissionCondition, and
// SpecialArenaLevelMissionCondition for the special arenas). While a cave condition runs, the save's
// CaveMissionActive flag is set, which sends dungeon experience to the island.

#include <string>

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConditionConnections.h"

namespace wf::storage {
class IslandEnemySetContainer;
}
namespace wf::creatures {
class EnemyBuilding;
class IslandEnemySet;
}  // namespace wf::creatures

namespace wf::missions {

class DestroyZoneEnemiesMissionCondition : public MissionCondition {
public:
    DestroyZoneEnemiesMissionCondition() { _targetValue = 1; }
    // The first enemy building of the zone still standing (watched, so its fall moves the hint arrow);
    // none once every enemy is killed; else the default target.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    std::string _zoneEntityId;
    storage::IslandEnemySetContainer* _setContainer = nullptr;
    Ref<creatures::IslandEnemySet> _set;
    Ref<creatures::EnemyBuilding> _building;
    ConditionConnections _connections;
    EventConnection _buildingKilled;

public:
    WF_SERIALIZABLE_DERIVED(DestroyZoneEnemiesMissionCondition, MissionCondition, WF_FIELD(_zoneEntityId))
};

class CompleteCaveMissionCondition : public MissionCondition {
public:
    CompleteCaveMissionCondition() { _targetValue = 1; }
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    void Evaluate();
    ConditionConnections _connections;
    bool _holdsCaveMission = false;

public:
    WF_SERIALIZABLE_DERIVED(CompleteCaveMissionCondition, MissionCondition)
};

class CompleteLockerCaveMissionCondition : public MissionCondition {
public:
    CompleteLockerCaveMissionCondition() { _targetValue = 1; }
    // The save's record of the locking zone, made empty when missing; none without a save.
    storage::IslandEnemySetContainer* Container() const;
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    std::string _zoneId;
    ConditionConnections _connections;
    bool _holdsCaveMission = false;

public:
    WF_SERIALIZABLE_DERIVED(CompleteLockerCaveMissionCondition, MissionCondition, WF_FIELD(_zoneId))
};

class ArenaLevelMissionCondition : public MissionCondition {
public:
    ArenaLevelMissionCondition() { _targetValue = 1; }
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    // Raises the saved arena index (by the target with the cached state, to the target without), whose
    // change completes the condition.
    void ForceComplete() override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }
    virtual bool Special() const { return false; }

private:
    void OnArenaCompleted();
    int LevelIndex() const;
    void SetLevelIndex(int value) const;
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(ArenaLevelMissionCondition, MissionCondition)
};

class SpecialArenaLevelMissionCondition : public ArenaLevelMissionCondition {
protected:
    bool Special() const override { return true; }

public:
    WF_SERIALIZABLE_DERIVED(SpecialArenaLevelMissionCondition, ArenaLevelMissionCondition)
};

}  // namespace wf::missions
