#pragma once
// The one camera of the play field. It looks at its target from the fixed direction of its camera's
// forward axis, at a distance each target chooses, follows it exactly on every physics step, keeps the
// followed point inside the level's camera bound, eases its distance when the target changes, flies over
// to points of interest and back ("focus"), shakes on impacts, sways for a sea roll, and fits its field of
// view to the screen. The first camera of the process opens zoomed out (from when it wakes) and eases in
// once it has a target and the application splash is gone; target writes before that ease nothing, so
// the opening distance holds however early the hero arrives. Focus, easings, shakes, the sea roll and moves
// are independent routines on the camera.

#include <functional>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "scene/camera/CameraBound.h"
#include "scene/camera/ScreenFit.h"
#include "session/camera/ICameraTarget.h"

namespace wf::session {

class GameplayCamera : public app::Singleton<GameplayCamera> {
public:
    static constexpr float kDistanceEaseTime = 0.5f;
    static constexpr float kMoveTime = 1.0f;

    enum class ShakeType {
        None = -1,
        Default = 0,
        CrystalPortal = 1,
        GolemStep = 2,
        FatmanAway = 3,
        Boss = 4,
        Tank = 5
    };

    // One entry of the shake table, per shake type.
    class Shake {
    public:
        Shake() = default;
        Shake(ShakeType type, float amplitude, float time, int count, AnimationCurve curve)
            : _type(type), _amplitude(amplitude), _time(time), _count(count), _curve(std::move(curve)) {}
        ShakeType Type() const { return _type; }
        float Amplitude() const { return _amplitude; }
        float Time() const { return _time; }
        int Count() const { return _count; }
        const AnimationCurve& Curve() const { return _curve; }

    private:
        ShakeType _type = ShakeType::Default;
        float _amplitude = 1;
        float _time = 0.3f;
        int _count = 3;
        AnimationCurve _curve = AnimationCurve::Constant(0, 1, 1);

    public:
        WF_SERIALIZABLE(Shake, WF_FIELD(_type, ser::EnumAsName()), WF_FIELD(_amplitude), WF_FIELD(_time),
                        WF_FIELD(_count), WF_FIELD(_curve))
    };

    using Callback = std::function<void()>;

    Event<float> FovChanged;
    Event<float> OrthographicSizeChanged;

    // The followed target (a component implementing ICameraTarget); null when none or destroyed.
    ICameraTarget* Target() const;
    // Stores the target and starts a distance easing toward its distance; earlier easings go on.
    void SetTarget(ICameraTarget* target);
    bool HasTarget() const { return Target() != nullptr; }

    // The focus: flies to each target in turn (focused after each arrival, then focusTime seconds), then
    // back to the followed target (finished). A request while a focus runs is not queued: its callbacks run
    // at once and the running focus's handle is returned. Callers pass at least one target.
    RoutineHandle FocusTarget(Transform* target, float delayTime, float focusTime, Callback focused = {},
                              Callback finished = {});
    RoutineHandle FocusTargets(const std::vector<Transform*>& targets, float delayTime, float focusTime,
                               Callback focused = {}, Callback finished = {});
    RoutineHandle FocusFromPlayerTo(Transform* target);
    bool FocusActionActive() const { return _focusRoutine.IsRunning(); }
    void StopFocusRoutine();

    void DoShake(ShakeType type, float shakePower = 1);
    void DoShakeCrystalPortal() { DoShake(ShakeType::CrystalPortal, 1); }
    void StartSeaRollen(float amplitude);
    void StopSeaRollen();

    // Places the camera for that point at once.
    void MoveToPosition(const Vector3& position);
    // The camera position for a point at the current distance (the bound's clamp fades in with each call).
    Vector3 CalculatePosition(Vector3 targetPosition);
    // Slides the camera over 0.5 s to the new distance; the distance changes at once.
    void ChangeDistance(float value);
    // A move to a new target that callers wait on.
    Routine ChangeTargetRoutine(ICameraTarget* newTarget);
    void EnableJoystick(bool enabled);
    // Invokes the callback when present; an exception it throws is dropped.
    static void SafeInvokeCallback(const Callback& callback);

    wf::Camera* GetCamera() const;
    // The rendering camera of the scenes' gameplay camera, null when there is none: the camera the
    // world-anchored HUD items project with, whatever the camera object is tagged.
    static wf::Camera* CurrentCamera();
    Vector3 ViewDirection() const;
    float ReferenceScreenAspect() const { return Fit().ReferenceAspect(); }
    static float CalculateVerticalFov(float hFov, float aspect) {
        return scene::ScreenFit::CalculateVerticalFov(hFov, aspect);
    }
    static float CalculateHorizontalFov(float vFov, float aspect) {
        return scene::ScreenFit::CalculateHorizontalFov(vFov, aspect);
    }
    void RecalculateHorizontalFov();

    scene::CameraBound* GetCameraBound() const { return _cameraBound.Get(); }
    void SetCameraBound(scene::CameraBound* bound) { _cameraBound.Reset(bound); }
    float Distance() const { return _distance; }
    bool KeepBounds() const { return _keepBounds; }
    float BoundsFactor() const { return _boundsFactor; }
    bool FollowTarget() const { return _followTarget; }

    // Settings for cameras made in code.
    void SetCamera(wf::Camera* camera) { _camera.Reset(camera); }
    void SetTransitionCurve(AnimationCurve curve) { _transitionCurve = std::move(curve); }
    void SetAnchors(Transform* anchor, Transform* shakeAnchor);
    void SetShakes(std::vector<Shake> shakes) { _shakes = std::move(shakes); }
    // Whether the next camera to wake is the process's first (true in a new process; tests set it).
    static void SetFirstStart(bool value) { _firstStart = value; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    scene::ScreenFit Fit() const {
        return {_referenceWidth, _referenceHeight, _horizontalFov, _orthographicSize};
    }
    float Ease(float t) const;
    bool CanRunRoutines() const;
    Routine FirstStartRoutine();
    Routine DistanceEasingRoutine();
    Routine FocusRoutine(std::vector<Ref<Transform>> targets, float delayTime, float focusTime,
                         Callback focused, Callback finished);
    Routine PointMove(Vector3 point);
    Routine TargetMove(Ref<Component> target);
    Routine ShakeRoutine(Shake shake, float shakePower);
    Routine SeaRollenRoutine(float amplitude);
    Routine DistanceSlide(Vector3 from, Vector3 to);

    float _distance = 10;
    float _initialDistance = 30;
    AnimationCurve _transitionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Ref<Transform> _anchor;
    Ref<Transform> _shakeAnchor;
    std::vector<Shake> _shakes;
    bool _keepBounds = true;
    float _boundsFactor = 1;
    RoutineHandle _focusRoutine;
    bool _followTarget = true;
    Ref<Component> _target;
    Ref<scene::CameraBound> _cameraBound;
    static inline bool _firstStart = true;
    bool _firstStartPending = false;  // waiting for a target and the splash: target writes ease nothing
    RoutineHandle _seaRollenRoutine;
    Ref<wf::Camera> _camera;
    float _referenceWidth = 1080;
    float _referenceHeight = 1920;
    float _horizontalFov = 35.9833984375f;
    float _orthographicSize = 960;
    SubscriptionId _boundCreated = 0;

    WF_ENUM_NAMES_IN_CLASS(ShakeType, None, Default, CrystalPortal, GolemStep, FatmanAway, Boss, Tank)

public:
    WF_SERIALIZABLE(GameplayCamera, WF_FIELD(_distance), WF_FIELD(_initialDistance),
                    WF_FIELD(_transitionCurve), WF_FIELD(_anchor), WF_FIELD(_shakeAnchor), WF_FIELD(_shakes),
                    WF_FIELD(_keepBounds), WF_FIELD(_boundsFactor), WF_FIELD(_followTarget),
                    WF_FIELD(_camera), WF_FIELD(_referenceWidth), WF_FIELD(_referenceHeight),
                    WF_FIELD(_horizontalFov), WF_FIELD(_orthographicSize))
};

}  // namespace wf::session
