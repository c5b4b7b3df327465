#pragma once
// The common base of the condition kinds that follow events between their initialization and their
// de-initialization: the target starts at 1, the subscriptions go into `_connections`, and
// de-initializing drops them. A kind with more to undo overrides OnDeInitialize and clears them itself.

#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConditionConnections.h"

namespace wf::missions {

class ConnectedMissionCondition : public MissionCondition {
protected:
    ConnectedMissionCondition() { _targetValue = 1; }
    void OnDeInitialize() override { _connections.Clear(); }

    ConditionConnections _connections;

public:
    WF_SERIALIZABLE_DERIVED(ConnectedMissionCondition, MissionCondition)
};

}  // namespace wf::missions
