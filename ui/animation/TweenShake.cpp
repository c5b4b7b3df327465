/*
 * Builds shakes that grow from a faint swing to nearly full strength and then return to rest.
 * BuildUpShakePath draws random offsets and their durations, the BuildUpShake forms hand them to
 * an array tween, and DOBuildUpShakePosition binds that tween to a transform's local position. The
 * random numbers are drawn when the tween is built, not while it plays, so the engine's random
 * state at the call fixes the whole shake.
 */
#include "ui/animation/TweenShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"

namespace wf::ui::TweenShake {

namespace {

// Replaces one axis of v by that axis of v clamped to the given length.
void ClampAxis(Vector3& v, int axis, float length) {
    // The whole vector is shortened before one axis is copied, so an axis can shrink although it
    // was within the length itself: (3, 4, 0) clamped to 2.5 gives x = 1.5. A length of 0 clears
    // the axis.
    Vector3 clamped = Vector3::ClampMagnitude(v, length);
    if (axis == 0) v.x = clamped.x;
    if (axis == 1) v.y = clamped.y;
    if (axis == 2) v.z = clamped.z;
}

}  // namespace

Vector3 Vector3FromAngle(float degrees, float magnitude) {
    const float radians = degrees * Mathf::Deg2Rad;
    return {std::cos(radians) * magnitude, std::sin(radians) * magnitude, 0};
}

ShakePath BuildUpShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool ignoreZAxis,
                           bool vectorBased) {
    // Without vectorBased just the x of strength counts; y and z are not read.
    const float magnitude = vectorBased ? strength.Magnitude() : strength.x;
    // At least two points are needed: one swing and the closing return to rest. With vibrato 10
    // and 0.1 s the product is 1, which is raised to 2.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float step = magnitude / static_cast<float>(count);

    ShakePath path;
    path.durations.resize(static_cast<std::size_t>(count));
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        path.durations[std::size_t(i)] = duration * static_cast<float>(i + 1) / static_cast<float>(count);
        sum += path.durations[std::size_t(i)];
    }
    // The raw lengths add up to more than duration and are scaled back. For 1 s and two points,
    // 0.5 + 1 = 1.5, so the stretch of 2/3 gives 1/3 and 2/3 s. A sum that is not positive gives
    // zero lengths instead of a division by zero.
    const float stretch = sum > 0 ? duration / sum : 0;
    for (float& d : path.durations) d *= stretch;

    float angle = Random::Range(0.0f, 360.0f);
    float current = step;
    path.points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count - 1; ++i) {
        // Turning by half a circle sends the next swing across the rest point, and randomness
        // spreads it to either side. The first point keeps its free random angle.
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        if (vectorBased) {
            Quaternion turn = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::up);
            Vector3 v = turn * Vector3FromAngle(angle, current);
            ClampAxis(v, 0, strength.x);
            ClampAxis(v, 1, strength.y);
            ClampAxis(v, 2, strength.z);
            // Clamping the axes changes the length, so the vector is normalised and given the
            // step's length again; clamping thus decides the direction.
            path.points.push_back(v.Normalized() * current);
            current += step;
            // ClampMagnitude never lengthens, so strength drops to at most two steps after the
            // first point and stays there. It still holds the ratio between the axes, while
            // current carries the growth.
            strength = Vector3::ClampMagnitude(strength, current);
        } else if (ignoreZAxis) {
            path.points.push_back(Vector3FromAngle(angle, current));
            current += step;
        } else {
            Quaternion turn = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::up);
            path.points.push_back(turn * Vector3FromAngle(angle, current));
            current += step;
        }
    }
    path.points.push_back(Vector3::zero);
    return path;
}

Tween BuildUpShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool ignoreZAxis, bool vectorBased) {
    ShakePath path = BuildUpShakePath(duration, strength, vibrato, randomness, ignoreZAxis, vectorBased);
    // The final argument makes the points offsets from the start value, so the closing zero point
    // brings the value back to where it began.
    return Tweening::ToArray(std::move(getter), std::move(setter), std::move(path.points),
                             std::move(path.durations), true);
}

Tween BuildUpShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   float strength, int vibrato, float randomness, bool ignoreZAxis) {
    return BuildUpShake(std::move(getter), std::move(setter), duration, Vector3(strength, strength, strength),
                        vibrato, randomness, ignoreZAxis, false);
}

Tween BuildUpShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness) {
    return BuildUpShake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness, false,
                        true);
}

Tween DOBuildUpShakePosition(Transform& transform, float duration, float strength, int vibrato,
                             float randomness, bool snapping) {
    // Written as a negation so that NaN is turned away together with zero and negative durations.
    if (!(duration > 0)) {
        if (Tweening::WarningsAllowed())
            Debug::LogWarning(
                "DOShakePosition: duration can't be 0, returning NULL without creating a tween");
        return Tween();
    }
    Transform* target = &transform;
    // With both flags false the path takes the branch that turns points about the up axis, so the
    // shake moves in z too.
    Tween tween = BuildUpShake([target] { return target->LocalPosition(); },
                               [target](Vector3 p) { target->SetLocalPosition(p); }, duration,
                               Vector3(strength, strength, strength), vibrato, randomness, false, false);
    // The accessors hold a bare pointer; the link ends the tween when the transform is destroyed,
    // before they could use it again.
    tween.SetTarget(target).SetLink(target).SetSnapping(snapping);
    return tween;
}

}  // namespace wf::ui::TweenShake
