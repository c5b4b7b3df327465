#pragma once
// Tweens of a transform: moves, scales, rotations and paths. The transform is each tween's target, and the
// tween is killed (not completed) when the transform is destroyed.

#include <vector>

#include "engine/tween/Tweening.h"

namespace wf {

class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // each Euler angle from its start to the given end value, so 720 spins twice
};

Tween DOMove(Transform& transform, Vector3 endValue, float duration, bool snapping = false);
Tween DOMoveX(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOMoveY(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOMoveZ(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration, bool snapping = false);

// Local scale.
Tween DOScale(Transform& transform, Vector3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);
Tween DOScaleX(Transform& transform, float endValue, float duration);
Tween DOScaleY(Transform& transform, float endValue, float duration);
Tween DOScaleZ(Transform& transform, float endValue, float duration);

// Rotation to Euler angles in degrees (world, or local for DOLocalRotate).
Tween DORotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vector3 endValue, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);

// The world (or local) position along a path from the position at the start through the waypoints.
Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
             PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D, int resolution = 10);
Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                  PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D,
                  int resolution = 10);

}  // namespace wf
