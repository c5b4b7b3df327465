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
#include "missions/conditions/ConnectedMissionCondition.h"

namespace wf::storage {
class IslandEnemySetContainer;
}
namespace wf::creatures {
class EnemyBuilding;
class IslandEnemySet;
}  // namespace wf::creatures

namespace wf::missions {

class DestroyZoneEnemiesMissionCondition : public ConnectedMissionCondition {
public:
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
    EventConnection _buildingKilled;

public:
    WF_SERIALIZABLE_DERIVED(DestroyZoneEnemiesMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_zoneEntityId))
};

class CompleteCaveMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    void Evaluate();
    bool _holdsCaveMission = false;

public:
    WF_SERIALIZABLE_DERIVED(CompleteCaveMissionCondition, ConnectedMissionCondition)
};

class CompleteLockerCaveMissionCondition : public ConnectedMissionCondition {
public:
    // The save's record of the locking zone, made empty when missing; none without a save.
    storage::IslandEnemySetContainer* Container() const;
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    std::string _zoneId;
    bool _holdsCaveMission = false;

public:
    WF_SERIALIZABLE_DERIVED(CompleteLockerCaveMissionCondition, ConnectedMissionCondition, WF_FIELD(_zoneId))
};

class ArenaLevelMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    // Raises the saved arena index (by the target with the cached state, to the target without) and
    // completes the condition.
    void ForceComplete() override;

protected:
    void OnInitialize() override;
    virtual bool Special() const { return false; }

private:
    void OnArenaCompleted();
    int LevelIndex() const;
    void SetLevelIndex(int value) const;

public:
    WF_SERIALIZABLE_DERIVED(ArenaLevelMissionCondition, ConnectedMissionCondition)
};

class SpecialArenaLevelMissionCondition : public ArenaLevelMissionCondition {
protected:
    bool Special() const override { return true; }

public:
    WF_SERIALIZABLE_DERIVED(SpecialArenaLevelMissionCondition, ArenaLevelMissionCondition)
};

}  // namespace wf::missions
