/*
 * Builds the tweens that move, scale and turn a transform or carry it along a path. The public
 * functions choose axis, space and end value, then go through a few shared helpers. Positions and
 * scales become a getter and a setter handed to the tweening library, while rotations get a plugin
 * that keeps its start both as a quaternion and as Euler angles. Each tween takes the transform as
 * target and link, so it can be found by the transform and ends with it.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenState.h"

namespace wf {

namespace {

// The transform's accessors through a weak reference: a destroyed transform is neither read nor written
// (its tween is killed by the link at the next update).
template <class T, class Get, class Set>
Tween Make(Transform& transform, T endValue, float duration, Get get, Set set) {
    // Both closures take a copy of this reference, since they outlive the call and the transform
    // may be gone when they run.
    Ref<Transform> ref(&transform);
    std::function<T()> getter = [ref, get]() -> T {
        Transform* t = ref.Get();
        return t ? get(*t) : T{};
    };
    std::function<void(T)> setter = [ref, set](T value) {
        if (Transform* t = ref.Get()) set(*t, value);
    };
    return Tweening::ToValue(std::move(getter), std::move(setter), endValue, duration)
        .SetTarget(&transform)
        .SetLink(&transform);
}

// Takes the vector by value, so the caller's own stays as it was; axis is 0, 1 or 2 for x, y or z.
Vector3 WithAxis(Vector3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

// Every write reads the current vector again and replaces one component. Tweens of different axes
// can therefore run side by side: while one takes x from 0 to 4, another may change y, and neither
// puts back an old value of the other.
Tween MoveAxis(Transform& transform, int axis, float endValue, float duration, bool snapping, bool local) {
    auto get = [axis, local](Transform& t) { return (local ? t.LocalPosition() : t.Position())[axis]; };
    auto set = [axis, local](Transform& t, float v) {
        if (local)
            t.SetLocalPosition(WithAxis(t.LocalPosition(), axis, v));
        else
            t.SetPosition(WithAxis(t.Position(), axis, v));
    };
    return Make<float>(transform, endValue, duration, get, set).SetSnapping(snapping);
}

Tween ScaleAxis(Transform& transform, int axis, float endValue, float duration) {
    auto get = [axis](Transform& t) { return t.LocalScale()[axis]; };
    auto set = [axis](Transform& t, float v) { t.SetLocalScale(WithAxis(t.LocalScale(), axis, v)); };
    return Make<float>(transform, endValue, duration, get, set);
}

// Rotations: the shortest way between two orientations, or Euler angles side by side.
class RotationPlugin final : public detail::ValuePlugin {
public:
    RotationPlugin(Ref<Transform> transform, bool local, bool byEuler, Vector3 endEuler,
                   Quaternion endRotation)
        : _transform(std::move(transform)),
          _local(local),
          _byEuler(byEuler),
          _endEuler(endEuler),
          _endRotation(endRotation) {}

    // Runs once the delay is over and fixes both forms of start and end. When relative, the
    // quaternion end is a turn applied on top of the start in its own axes, and the Euler end is a
    // plain sum: 30 plus 90 gives 120.
    void Startup(bool relative) override {
        Transform* t = _transform.Get();
        _start = t ? (_local ? t->LocalRotation() : t->Rotation()) : Quaternion::identity;
        // A quaternion holds no whole turns, so a transform set to 370 degrees starts from the
        // angles of the 10 degree orientation.
        _startEuler = _start.EulerAngles();
        _end = relative ? _start * _endRotation : _endRotation;
        _endEulerResolved = relative ? _startEuler + _endEuler : _endEuler;
    }

    void Render(float t, const EaseFn& ease, int, bool) override {
        Transform* transform = _transform.Get();
        if (!transform) return;
        float e = ease(t);
        // The ease may leave 0..1 (a Back ease does), hence the unclamped interpolation: the turn
        // can swing past its end and return. By Euler angles, 0 to 720 at an eased 0.25 gives 180
        // degrees.
        Quaternion q = _byEuler ? Quaternion::Euler(Vector3::LerpUnclamped(_startEuler, _endEulerResolved, e))
                                : Quaternion::SlerpUnclamped(_start, _end, e);
        // Raw progress 1 writes the end orientation itself, free of interpolation rounding.
        if (t >= 1.0f && !_byEuler) q = _end;
        if (_local)
            transform->SetLocalRotation(q);
        else
            transform->SetRotation(q);
    }

private:
    Ref<Transform> _transform;
    bool _local, _byEuler;
    Vector3 _endEuler;
    Quaternion _endRotation;
    // Identity and zero until Startup fills them in, which must come before the first Render.
    Quaternion _start = Quaternion::identity, _end = Quaternion::identity;
    Vector3 _startEuler{}, _endEulerResolved{};
};

// The plugin reads and writes the transform itself, so no getter or setter is passed, and target
// and link are set here as Make does.
Tween Rotate(Transform& transform, bool local, bool byEuler, Vector3 endEuler, Quaternion endRotation,
             float duration) {
    auto plugin =
        std::make_unique<RotationPlugin>(Ref<Transform>(&transform), local, byEuler, endEuler, endRotation);
    return Tween(detail::NewTweener(std::move(plugin), duration)).SetTarget(&transform).SetLink(&transform);
}

// The same flag picks the space in both closures, so a local path is read and written in the
// parent's space throughout.
Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
           int resolution, bool local) {
    Ref<Transform> ref(&transform);
    auto getter = [ref, local]() -> Vector3 {
        Transform* t = ref.Get();
        return t ? (local ? t->LocalPosition() : t->Position()) : Vector3{};
    };
    auto setter = [ref, local](Vector3 p) {
        if (Transform* t = ref.Get()) {
            if (local)
                t->SetLocalPosition(p);
            else
                t->SetPosition(p);
        }
    };
    return Tweening::ToPath(getter, setter, std::move(waypoints), duration, type, mode, resolution)
        .SetTarget(&transform)
        .SetLink(&transform);
}

}  // namespace

Tween DOMove(Transform& transform, Vector3 endValue, float duration, bool snapping) {
    // Writes all three components at each step, so a change another tween makes to one axis
    // meanwhile is overwritten; the per-axis functions avoid that.
    return Make<Vector3>(
               transform, endValue, duration, [](Transform& t) { return t.Position(); },
               [](Transform& t, Vector3 v) { t.SetPosition(v); })
        .SetSnapping(snapping);
}
Tween DOMoveX(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 0, endValue, duration, snapping, false);
}
Tween DOMoveY(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 1, endValue, duration, snapping, false);
}
Tween DOMoveZ(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 2, endValue, duration, snapping, false);
}
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration, bool snapping) {
    return Make<Vector3>(
               transform, endValue, duration, [](Transform& t) { return t.LocalPosition(); },
               [](Transform& t, Vector3 v) { t.SetLocalPosition(v); })
        .SetSnapping(snapping);
}
Tween DOLocalMoveX(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 0, endValue, duration, snapping, true);
}
Tween DOLocalMoveY(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 1, endValue, duration, snapping, true);
}
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 2, endValue, duration, snapping, true);
}

Tween DOScale(Transform& transform, Vector3 endValue, float duration) {
    return Make<Vector3>(
        transform, endValue, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}
Tween DOScale(Transform& transform, float endValue, float duration) {
    // The end is uniform, but each axis starts from its own value: {1, 2, 3} to 2 is {1.5, 2, 2.5}
    // half way with a linear ease.
    return DOScale(transform, Vector3{endValue, endValue, endValue}, duration);
}
Tween DOScaleX(Transform& transform, float endValue, float duration) {
    return ScaleAxis(transform, 0, endValue, duration);
}
Tween DOScaleY(Transform& transform, float endValue, float duration) {
    return ScaleAxis(transform, 1, endValue, duration);
}
Tween DOScaleZ(Transform& transform, float endValue, float duration) {
    return ScaleAxis(transform, 2, endValue, duration);
}

Tween DORotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode) {
    // Both forms of the end go along and the mode picks one. In Fast mode {0, 0, 720} is the same
    // orientation as zero, so a transform at zero does not turn; FastBeyond360 turns it twice.
    return Rotate(transform, false, mode == RotateMode::FastBeyond360, endValue, Quaternion::Euler(endValue),
                  duration);
}
Tween DOLocalRotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode) {
    return Rotate(transform, true, mode == RotateMode::FastBeyond360, endValue, Quaternion::Euler(endValue),
                  duration);
}
Tween DORotateQuaternion(Transform& transform, Quaternion endValue, float duration) {
    // byEuler is false, so the quaternion decides the end and the way there.
    return Rotate(transform, false, false, endValue.EulerAngles(), endValue, duration);
}
Tween DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration) {
    return Rotate(transform, true, false, endValue.EulerAngles(), endValue, duration);
}

Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType pathType,
             PathMode pathMode, int resolution) {
    return Path(transform, std::move(waypoints), duration, pathType, pathMode, resolution, false);
}
Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType pathType,
                  PathMode pathMode, int resolution) {
    return Path(transform, std::move(waypoints), duration, pathType, pathMode, resolution, true);
}

}  // namespace wf
