#pragma once
// A marker on a point of a room where an enemy is placed: the room fights spawn one enemy per pose per
// wave, in hierarchy order.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::caves {

class AIEnemyPose : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(AIEnemyPose)
};

}  // namespace wf::caves
