#pragma once
// Whether two collider volumes touch, worked out from their exact shapes (box, sphere, capsule) in a few
// closed-form steps: the trigger reports' narrow phase, which only needs a yes or no and no contact points.
// Internal to engine/physics.

#include "engine/physics/Collider.h"

namespace wf::physics_detail {

// Whether the volumes overlap or lie no farther apart than tolerance. Dimensions below a tenth of a
// millimetre count as that much, as the collision library builds them.
bool VolumesTouch(const Collider::WorldShape& a, const Collider::WorldShape& b, float tolerance);

}  // namespace wf::physics_detail
