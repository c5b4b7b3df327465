#pragma once
// A house characters walk to: each caller gets the next of its door points in turn (0, 1, 2, 0, ...),
// so that characters heading for the house spread over its doors. One per level.

#include <vector>

#include "app/core/Singleton.h"
#include "creatures/core/IAITarget.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

class House : public app::Singleton<House>, public session::IAITarget {
public:
    // The next door point (the source is not asked); the house's own position when it has none.
    Vector3 GetTargetPoint(const Transform& source) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Transform>> _targetPoints;
    int _targetPointIndex = 0;

public:
    WF_SERIALIZABLE(House, WF_FIELD(_targetPoints))
};

}  // namespace wf::creatures
