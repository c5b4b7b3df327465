#pragma once
// For the tests of the trigger volumes: the distance between two convex volumes by alternating
// projections, each volume's closest point to the other's last one. The points close in on the nearest
// pair (or a common point) from above, so only a pair clearly apart or clearly touching is judged by it.

#include "engine/physics/Collider.h"

namespace wf {

inline float ProjectedDistance(const Collider::WorldShape& a, const Collider::WorldShape& b) {
    Vector3 p = a.center, q = b.ClosestPoint(p);
    float last = (p - q).Magnitude();
    for (int i = 0; i < 4000; ++i) {
        p = a.ClosestPoint(q);
        q = b.ClosestPoint(p);
        float now = (p - q).Magnitude();
        if (last - now < 1e-9f && i > 20) return now;
        last = now;
    }
    return last;
}

}  // namespace wf
