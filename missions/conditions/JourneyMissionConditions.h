#pragma once
// Conditions on journeys: an island of the map completed (CompleteIslandMissionCondition), an island
// visited (ExploreIslandMissionCondition), ship trips counted by the save for the tutorial
// (MakeTripMissionCondition) and a portal stone found (FindPortalStoneMissionCondition). Each mirrors a
// saved state, so a goal already reached completes as soon as the mission starts.

#include <string>

#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConnectedMissionCondition.h"
#include "settings/SettingsEnums.h"

namespace wf::missions {

class CompleteIslandMissionCondition : public MissionCondition {
public:
    CompleteIslandMissionCondition() { _targetValue = 1; }
    // The task text shows the island's number on the map.
    int DescriptionTargetValue() const override { return _islandNumber + 1; }
    // For scene content: completes the condition.
    void PerformCondition() { SetCurrentValue(1); }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override {}

private:
    int _islandNumber = 1;

public:
    WF_SERIALIZABLE_DERIVED(CompleteIslandMissionCondition, MissionCondition, WF_FIELD(_islandNumber))
};

class ExploreIslandMissionCondition : public ConnectedMissionCondition {
protected:
    void OnInitialize() override;

private:
    void Evaluate();
    std::string _islandId;

public:
    WF_SERIALIZABLE_DERIVED(ExploreIslandMissionCondition, ConnectedMissionCondition, WF_FIELD(_islandId))
};

class MakeTripMissionCondition : public MissionCondition {
public:
    MakeTripMissionCondition() { _targetValue = 1; }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(MakeTripMissionCondition, MissionCondition)
};

class FindPortalStoneMissionCondition : public ConnectedMissionCondition {
public:
    settings::ResourceType PortalStoneType() const { return _portalStoneType; }
    void SetPortalStoneType(settings::ResourceType type) { _portalStoneType = type; }

protected:
    void OnInitialize() override;

private:
    void Evaluate();
    settings::ResourceType _portalStoneType = settings::ResourceType::PortalStoneBlue;

public:
    WF_SERIALIZABLE_DERIVED(FindPortalStoneMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_portalStoneType, ser::EnumAsName()))
};

}  // namespace wf::missions
