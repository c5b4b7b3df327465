#pragma once
// Conditions on story steps and single deeds: the kraken beaten (DefeatKrackenMissionCondition), the
// princess escaped (RescuePrincessMissionCondition), a side quest's captive rescued
// (RescueNPCMissionCondition), the free pet taken (DrivePetMissionCondition), the island's flag and name
// chosen (IslandNameFlagMissionCondition), trade-port orders delivered (TradePortOrderMissionCondition)
// and the ability attack used (UseAbilityAttackMissionCondition).

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConditionConnections.h"

namespace wf::missions {

class QuestMission;

class DefeatKrackenMissionCondition : public MissionCondition {
public:
    DefeatKrackenMissionCondition() { _targetValue = 1; }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }

private:
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(DefeatKrackenMissionCondition, MissionCondition)
};

class RescuePrincessMissionCondition : public MissionCondition {
public:
    RescuePrincessMissionCondition() { _targetValue = 1; }
    // The mission link's preview object, else the default target.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }

private:
    void Evaluate();
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(RescuePrincessMissionCondition, MissionCondition)
};

// A quest's condition: done when the rescue set of the quest's id reports its rescue.
class RescueNPCMissionCondition : public MissionCondition {
public:
    RescueNPCMissionCondition() { _targetValue = 1; }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }

private:
    Ref<QuestMission> _mission;
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(RescueNPCMissionCondition, MissionCondition)
};

class DrivePetMissionCondition : public MissionCondition {
public:
    DrivePetMissionCondition() { _targetValue = 1; }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }

private:
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(DrivePetMissionCondition, MissionCondition)
};

class IslandNameFlagMissionCondition : public MissionCondition {
public:
    IslandNameFlagMissionCondition() { _targetValue = 1; }
    // The island's receiver whose product id holds "FlagStuff", else the default target.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }

private:
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(IslandNameFlagMissionCondition, MissionCondition)
};

class TradePortOrderMissionCondition : public MissionCondition {
public:
    TradePortOrderMissionCondition() { _targetValue = 1; }
    // The camera focus of the mission link "TradePortOrderPoint", else the default target.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }

private:
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(TradePortOrderMissionCondition, MissionCondition)
};

class UseAbilityAttackMissionCondition : public MissionCondition {
public:
    UseAbilityAttackMissionCondition() { _targetValue = 1; }
    RectTransform* GetCameraFocusUI() override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override { _connections.Clear(); }

private:
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(UseAbilityAttackMissionCondition, MissionCondition)
};

}  // namespace wf::missions
