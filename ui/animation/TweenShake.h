#pragma once
// A shake whose strength builds up instead of fading out: it starts gently, grows to nearly its full
// strength with longer and longer swings, and comes back to rest at the end.

#include <functional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

namespace wf {
class Transform;
}

namespace wf::ui::TweenShake {

// The offsets a growing shake visits and the seconds it takes to reach each one.
struct ShakePath {
    std::vector<Vector3> points;
    std::vector<float> durations;
};

// A growing shake of the transform's local position; no tween (and a warning, when the tweening library's
// log level allows warnings) when duration is not above 0. The transform is the target.
Tween DOBuildUpShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false);

// The general growing shake of a 3D value: visits the points of BuildUpShakePath as offsets from the value
// at the tween's start.
Tween BuildUpShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool ignoreZAxis, bool vectorBased);
// Uniform strength, not vector based.
Tween BuildUpShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   float strength = 3, int vibrato = 10, float randomness = 90, bool ignoreZAxis = true);
// Strength per axis, vector based, z not ignored.
Tween BuildUpShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato = 10, float randomness = 90);

// The points and durations of a growing shake (random angles from the engine's random source): n =
// max(2, whole part of vibrato × duration) points, the last one (0, 0, 0), magnitudes growing by M / n,
// durations growing linearly and adding up to duration.
ShakePath BuildUpShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool ignoreZAxis,
                           bool vectorBased);

// (cos(degrees) × magnitude, sin(degrees) × magnitude, 0).
Vector3 Vector3FromAngle(float degrees, float magnitude);

}  // namespace wf::ui::TweenShake
