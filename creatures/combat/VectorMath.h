#pragma once
// Turning one direction into another, for projectiles that home in and views that follow an arc.

#include <cmath>

#include "engine/core/MathTypes.h"

namespace wf::creatures {

// Turns current toward target by at most maxRadians, keeping current's length; target itself (at that
// length) when it is within reach. A zero vector stays as it is.
inline Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians) {
    float length = current.Magnitude();
    if (length < Vector3::kEpsilon || target.SqrMagnitude() < Vector3::kEpsilonNormalSqrt) return current;
    Vector3 from = current / length;
    Vector3 to = target.Normalized();
    float angle = std::acos(Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians) return to * length;
    Vector3 axis = Vector3::Cross(from, to);
    // Opposite directions: any axis across them.
    if (axis.SqrMagnitude() < 1e-12f)
        axis = Vector3::Cross(from, std::fabs(from.y) < 0.99f ? Vector3::up : Vector3::right);
    return Quaternion::AngleAxis(maxRadians * Mathf::Rad2Deg, axis.Normalized()) * from * length;
}

// The spherical blend of two directions (lengths blended too), as the engine's vector slerp.
inline Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.Magnitude(), lb = b.Magnitude();
    if (la < Vector3::kEpsilon || lb < Vector3::kEpsilon) return Vector3::Lerp(a, b, t);
    Vector3 from = a / la, to = b / lb;
    float angle = std::acos(Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f));
    float length = Mathf::Lerp(la, lb, t);
    if (angle < 1e-6f) return Vector3::Lerp(from, to, t).Normalized() * length;
    return RotateTowards(from, to, angle * t) * length;
}

}  // namespace wf::creatures
