#pragma once
// Kill conditions: every kill since the mission started counts (KillEnemiesMissionCondition), or only
// kills on one arena level, of one enemy class or of one enemy type (its three children), or of any of
// listed types (KillEnemyTypesMissionCondition, which points the camera at the nearest open cave gate and
// at the hero when none is open). Nothing is credited at initialization.

#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConnectedMissionCondition.h"
#include "settings/MissionTypes.h"
#include "settings/ShopTypes.h"

namespace wf::missions {

class KillEnemiesMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    bool RaidMission() const { return _raidMission; }

protected:
    void OnInitialize() override;
    virtual void OnEnemyKilled(settings::AIEnemyType type, settings::AIEnemyClass enemyClass);

private:
    bool _raidMission = false;

public:
    WF_SERIALIZABLE_DERIVED(KillEnemiesMissionCondition, ConnectedMissionCondition, WF_FIELD(_raidMission))
};

// Counts kills only while the current level is the arena named.
class KillArenaTypeEnemiesMissionCondition : public KillEnemiesMissionCondition {
public:
    const std::string& ArenaType() const { return _arenaType; }

protected:
    void OnEnemyKilled(settings::AIEnemyType type, settings::AIEnemyClass enemyClass) override;

private:
    std::string _arenaType;

public:
    WF_SERIALIZABLE_DERIVED(KillArenaTypeEnemiesMissionCondition, KillEnemiesMissionCondition,
                            WF_FIELD(_arenaType))
};

class KillEnemyClassMissionCondition : public KillEnemiesMissionCondition {
protected:
    void OnEnemyKilled(settings::AIEnemyType type, settings::AIEnemyClass enemyClass) override;

private:
    settings::AIEnemyClass _enemyClass{};

public:
    WF_SERIALIZABLE_DERIVED(KillEnemyClassMissionCondition, KillEnemiesMissionCondition,
                            WF_FIELD(_enemyClass, ser::EnumAsName()))
};

class KillEnemyTypeMissionCondition : public KillEnemiesMissionCondition {
public:
    settings::AIEnemyType EnemyType() const { return _enemyType; }
    void SetEnemyType(settings::AIEnemyType type) { _enemyType = type; }

protected:
    void OnEnemyKilled(settings::AIEnemyType type, settings::AIEnemyClass enemyClass) override;

private:
    settings::AIEnemyType _enemyType{};

public:
    WF_SERIALIZABLE_DERIVED(KillEnemyTypeMissionCondition, KillEnemiesMissionCondition,
                            WF_FIELD(_enemyType, ser::EnumAsName()))
};

class KillEnemyTypesMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

private:
    std::vector<settings::AIEnemyType> _enemyTypes;
    bool _defaultCameraTarget = false;

public:
    WF_SERIALIZABLE_DERIVED(KillEnemyTypesMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_enemyTypes, ser::EnumAsName()), WF_FIELD(_defaultCameraTarget))
};

}  // namespace wf::missions
