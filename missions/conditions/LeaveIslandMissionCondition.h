#pragma once
// Fulfilled by the next ship trip (the save's TripWasMade). While the current mission carries it, the
// ship gate sails the hero home rather than opening the islands map.

#include <memory>

#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"

namespace wf::storage {
class SaveExperienceMembers;
}

namespace wf::missions {

class LeaveIslandMissionCondition : public MissionCondition {
public:
    LeaveIslandMissionCondition() { _targetValue = 1; }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    std::weak_ptr<storage::SaveExperienceMembers> _subscribedSave;
    SubscriptionId _subscription = 0;

public:
    WF_SERIALIZABLE_DERIVED(LeaveIslandMissionCondition, MissionCondition)
};

}  // namespace wf::missions
