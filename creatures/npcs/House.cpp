#include "creatures/npcs/House.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::creatures {

Vector3 House::GetTargetPoint(const Transform& /*source*/) {
    if (_targetPoints.empty()) return GetTransform().Position();
    if (_targetPointIndex >= static_cast<int>(_targetPoints.size())) _targetPointIndex = 0;
    const Transform* point = _targetPoints[_targetPointIndex].Get();
    _targetPointIndex = (_targetPointIndex + 1) % static_cast<int>(_targetPoints.size());
    // A door point that is gone still takes its turn; the house stands in for it.
    return point ? point->Position() : GetTransform().Position();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::House, "House");
