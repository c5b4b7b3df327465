/*
 * Works out the local and world bounds once in Awake; later draws only read them.
 */
#include "app/lark/Area.h"

#include "app/lark/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::lark {

void Area::Awake() {
    // Position (10, 0, 0), centre (1, 2, 3) and size (2, 4, 6) give world bounds (10, 0, 0) to
    // (12, 4, 6).
    _worldCenter = GetTransform().Position() + _center;
    _localMin = _center - _size / 2.0f;
    _localMax = _center + _size / 2.0f;
    _globalMin = _worldCenter - _size / 2.0f;
    _globalMax = _worldCenter + _size / 2.0f;
}

Vector3 Area::GetLocalPosition() const {
    return Random::Vector3(_localMin, _localMax);
}

Vector3 Area::GetGlobalPosition() const {
    return Random::Vector3(_globalMin, _globalMax);
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::Area, "Area");
