#pragma once
// Conditions on story steps and single deeds: the kraken beaten (DefeatKrackenMissionCondition), the
// princess escaped (RescuePrincessMissionCondition), a side quest's captive rescued
// (RescueNPCMissionCondition), the free pet taken (DrivePetMissionCondition), the island's flag and name
// chosen (IslandNameFlagMissionCondition), trade-port orders delivered (TradePortOrderMissionCondition)
// and the ability attack used (UseAbilityAttackMissionCondition).

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConnectedMissionCondition.h"

namespace wf::missions {

class QuestMission;

class DefeatKrackenMissionCondition : public ConnectedMissionCondition {
protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(DefeatKrackenMissionCondition, ConnectedMissionCondition)
};

class RescuePrincessMissionCondition : public ConnectedMissionCondition {
public:
    // The mission link's preview object, else the default target.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

private:
    void Evaluate();

public:
    WF_SERIALIZABLE_DERIVED(RescuePrincessMissionCondition, ConnectedMissionCondition)
};

// A quest's condition: done when the rescue set of the quest's id reports its rescue.
class RescueNPCMissionCondition : public ConnectedMissionCondition {
protected:
    void OnInitialize() override;

private:
    Ref<QuestMission> _mission;

public:
    WF_SERIALIZABLE_DERIVED(RescueNPCMissionCondition, ConnectedMissionCondition)
};

class DrivePetMissionCondition : public ConnectedMissionCondition {
protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(DrivePetMissionCondition, ConnectedMissionCondition)
};

class IslandNameFlagMissionCondition : public ConnectedMissionCondition {
public:
    // The island's receiver whose product id holds "FlagStuff", else the default target.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(IslandNameFlagMissionCondition, ConnectedMissionCondition)
};

class TradePortOrderMissionCondition : public ConnectedMissionCondition {
public:
    // The camera focus of the mission link "TradePortOrderPoint", else the default target.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(TradePortOrderMissionCondition, ConnectedMissionCondition)
};

class UseAbilityAttackMissionCondition : public ConnectedMissionCondition {
public:
    RectTransform* GetCameraFocusUI() override;

protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(UseAbilityAttackMissionCondition, ConnectedMissionCondition)
};

}  // namespace wf::missions
