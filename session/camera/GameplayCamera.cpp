/*
 * Places the play-field camera by stepping back from a point, against the view direction, by the
 * current distance. The timed moves are routines that share that distance, the bound factor and
 * the follow flag. FixedUpdate writes the position while following is on and a target exists, so a
 * focus switches following off and a target change clears the target before either moves the
 * camera itself. Shakes and the sea roll write only to the local positions of their anchors and so
 * do not compete for the camera's own position.
 */
#include "session/camera/GameplayCamera.h"

#include <algorithm>
#include <cmath>

#include "app/host/StartupCover.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/input/Joystick.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"

namespace wf::session {
namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

bool SessionRunning() {
    GameSession* session = GameSession::Instance();
    return session && session->IsRunning();
}

}  // namespace

ICameraTarget* GameplayCamera::Target() const {
    return ComponentAs<ICameraTarget>(_target.Get());
}

bool GameplayCamera::CanRunRoutines() const {
    return gameObject() && GetGameObject().ActiveInHierarchy();
}

// The interface pointer is kept as a reference to its component, so that a target destroyed later
// reads as null; passing null clears it. While the first start is pending no easing begins here,
// because FirstStartRoutine runs it once its waits are over.
void GameplayCamera::SetTarget(ICameraTarget* target) {
    _target.Reset(dynamic_cast<Component*>(target));
    if (!_firstStartPending && CanRunRoutines()) StartRoutine(DistanceEasingRoutine());
}

wf::Camera* GameplayCamera::GetCamera() const {
    if (_camera) return _camera.Get();
    return GetComponent<wf::Camera>();
}

wf::Camera* GameplayCamera::CurrentCamera() {
    GameplayCamera* gameplayCamera = Instance();
    return gameplayCamera ? gameplayCamera->GetCamera() : nullptr;
}

Vector3 GameplayCamera::ViewDirection() const {
    if (wf::Camera* camera = GetCamera()) return camera->Forward();
    return GetTransform().Forward();
}

// Callers add a whole frame's share to t, so their last step can pass 1. Clamping the curve's
// result keeps a move between its start and goal: a curve value of 1.2 counts as 1.
float GameplayCamera::Ease(float t) const {
    return Clamp01(_transitionCurve.Evaluate(t));
}

void GameplayCamera::SetAnchors(Transform* anchor, Transform* shakeAnchor) {
    _anchor.Reset(anchor);
    _shakeAnchor.Reset(shakeAnchor);
}

void GameplayCamera::Awake() {
    if (wf::Camera* camera = GetCamera()) {
        const scene::ScreenFit fit = Fit();
        // ApplyFov gives a value only when there is a change to report, while the size event is
        // raised on each wake. Listeners must connect before the object is activated to hear
        // either.
        if (auto fov = fit.ApplyFov(*camera)) FovChanged.Invoke(*fov);
        OrthographicSizeChanged.Invoke(fit.ApplySize(*camera));
    } else {
        Debug::LogError("GameplayCamera on '" + GetGameObject().Name() + "' has no camera.");
    }
    // A bound made before the camera is taken now; later ones hand themselves over.
    if (!_cameraBound) _cameraBound.Reset(FindObjectOfType<scene::CameraBound>());
    // The handler captures this, so OnDestroy has to unsubscribe it. The Instance() test keeps a
    // camera that is not the current one from taking a new bound.
    _boundCreated = scene::CameraBound::Created().Subscribe([this](scene::CameraBound& bound) {
        if (Instance() == this) SetCameraBound(&bound);
    });
    if (_firstStart) {
        _firstStart = false;
        // Set before the routine starts, so that a target written from now on cannot ease the
        // opening distance away.
        _firstStartPending = true;
        _distance = _initialDistance;
        StartRoutine(FirstStartRoutine());
    }
}

void GameplayCamera::OnDisable() {
    // Deactivation stops the routines; the next target write eases as usual.
    _firstStartPending = false;
}

void GameplayCamera::OnDestroy() {
    scene::CameraBound::Created().Unsubscribe(_boundCreated);
}

Routine GameplayCamera::FirstStartRoutine() {
    co_await WaitUntil{[this] { return HasTarget(); }};
    co_await WaitWhile{[] { return FindObjectOfType<app::StartupCover>() != nullptr; }};
    // Cleared before the easing, so that a target set while it runs starts an easing of its own
    // again.
    _firstStartPending = false;
    co_await DistanceEasingRoutine();
}

// Blends from the distance at the start to the target's distance, read anew each frame, so a
// target replaced on the way is eased to from the same start. From 30 to 24 with an eased value of
// 0.5 the distance is 30 + (24 - 30) * 0.5 = 27. Losing the target ends the routine and leaves the
// distance as it is.
Routine GameplayCamera::DistanceEasingRoutine() {
    const float start = _distance;
    float t = 0;
    while (ICameraTarget* target = Target()) {
        if (t >= 1) break;
        t += Time::DeltaTime() / kDistanceEaseTime;
        _distance = start + (target->Distance() - start) * Ease(t);
        co_await NextFrame{};
    }
}

void GameplayCamera::FixedUpdate() {
    if (!_followTarget) return;
    if (ICameraTarget* target = Target()) GetTransform().SetPosition(CalculatePosition(target->Position()));
}

// Not a pure calculation: with a bound in force each call raises the factor, by 0.04 at a fixed
// step of 0.02 s, so the clamp is full after 25 calls from zero. At a factor of 0.5 and a bound
// ending at x = 5, a point at x = 20 becomes 20 + (5 - 20) * 0.5 = 12.5. Height is left alone. The
// stored factor grows past 1; only its clamped copy is used.
Vector3 GameplayCamera::CalculatePosition(Vector3 point) {
    if (_cameraBound && _keepBounds) {
        _boundsFactor += 2.0f * Time::FixedDeltaTime();
        const float f = Clamp01(_boundsFactor);
        const Bounds bounds = _cameraBound->GetBounds();
        const Vector3 min = bounds.min(), max = bounds.max();
        point.x += (std::clamp(point.x, min.x, max.x) - point.x) * f;
        point.z += (std::clamp(point.z, min.z, max.z) - point.z) * f;
    }
    return point - ViewDirection() * _distance;
}

void GameplayCamera::MoveToPosition(const Vector3& position) {
    GetTransform().SetPosition(CalculatePosition(position));
}

RoutineHandle GameplayCamera::FocusTarget(Transform* target, float delayTime, float focusTime,
                                          Callback focused, Callback finished) {
    return FocusTargets({target}, delayTime, focusTime, std::move(focused), std::move(finished));
}

RoutineHandle GameplayCamera::FocusTargets(const std::vector<Transform*>& targets, float delayTime,
                                           float focusTime, Callback focused, Callback finished) {
    if (FocusActionActive()) {
        // Not queued: the caller's continuations still happen.
        SafeInvokeCallback(focused);
        SafeInvokeCallback(finished);
        return _focusRoutine;
    }
    // The routine may wait long before it uses the targets, so it gets references that turn null
    // when an object is destroyed, not raw pointers.
    std::vector<Ref<Transform>> refs(targets.begin(), targets.end());
    if (!CanRunRoutines()) {
        Debug::LogError("GameplayCamera cannot focus while its object is inactive.");
        // Both callbacks run even though nothing moves, so a caller that continues from them is
        // not left waiting. The returned handle is empty.
        SafeInvokeCallback(focused);
        SafeInvokeCallback(finished);
        return {};
    }
    _focusRoutine = StartRoutine(
        FocusRoutine(std::move(refs), delayTime, focusTime, std::move(focused), std::move(finished)));
    return _focusRoutine;
}

// Starts without a delay and holds for the tutorial time from the settings; without settings the
// hold is 0 s and the camera turns back on arrival.
RoutineHandle GameplayCamera::FocusFromPlayerTo(Transform* target) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const float focusTime = gameSettings ? gameSettings->TutorialCameraFocusTime() : 0.0f;
    return FocusTarget(target, 0, focusTime);
}

// The three waits come before any state is changed, so a focus that is still waiting leaves the
// joystick, the bound and following as they were. FocusActionActive is already true during them.
Routine GameplayCamera::FocusRoutine(std::vector<Ref<Transform>> targets, float delayTime, float focusTime,
                                     Callback focused, Callback finished) {
    co_await WaitUntil{[] { return SessionRunning(); }};
    co_await WaitUntil{[this] { return HasTarget(); }};
    co_await WaitForSeconds{delayTime};
    EnableJoystick(false);
    // Sights may lie outside the bound, so clamping is off for the outward flight. The zeroed
    // factor makes the clamp fade in on the way back instead of jerking the camera.
    _keepBounds = false;
    _boundsFactor = 0;
    _followTarget = false;
    for (const Ref<Transform>& target : targets) {
        // A missing or destroyed target gets no move but the same callback and wait.
        if (target) co_await PointMove(target->Position());
        SafeInvokeCallback(focused);
        co_await WaitForSeconds{focusTime};
    }
    // Has to precede the flight back: its position calls raise the factor, so the camera nears the
    // clamped place that FixedUpdate will hold it at.
    _keepBounds = true;
    if (ICameraTarget* target = Target()) co_await PointMove(target->Position());
    EnableJoystick(true);
    // The handle is emptied and following restored before finished runs, so that callback can
    // request another focus without being turned away as busy.
    _focusRoutine = {};
    _followTarget = true;
    SafeInvokeCallback(finished);
}

void GameplayCamera::StopFocusRoutine() {
    if (_focusRoutine.IsRunning()) StopRoutine(_focusRoutine);
    _focusRoutine = {};
    _followTarget = true;
}

// The start is fixed but the goal is worked out each frame, since the distance and the bound
// factor can change during the move. Following must be off, or FixedUpdate would overwrite the
// steps.
Routine GameplayCamera::PointMove(Vector3 point) {
    const Vector3 start = GetTransform().Position();
    float t = 0;
    while (t < 1) {
        t += Time::DeltaTime() / kMoveTime;
        GetTransform().SetPosition(start + (CalculatePosition(point) - start) * Ease(t));
        co_await NextFrame{};
    }
}

// Like PointMove, but toward a target that may itself move, with the distance blended by the same
// eased value. The distance is written first because CalculatePosition reads it. A target
// destroyed on the way ends the move where it is.
Routine GameplayCamera::TargetMove(Ref<Component> target) {
    const Vector3 start = GetTransform().Position();
    const float startDistance = _distance;
    float t = 0;
    while (t < 1) {
        auto* cameraTarget = dynamic_cast<ICameraTarget*>(target.Get());
        if (!cameraTarget) co_return;
        t += Time::DeltaTime() / kMoveTime;
        const float f = Ease(t);
        _distance = startDistance + (cameraTarget->Distance() - startDistance) * f;
        GetTransform().SetPosition(start + (CalculatePosition(cameraTarget->Position()) - start) * f);
        co_await NextFrame{};
    }
}

Routine GameplayCamera::ChangeTargetRoutine(ICameraTarget* newTarget) {
    Ref<Component> next(dynamic_cast<Component*>(newTarget));
    co_await WaitUntil{[] { return SessionRunning(); }};
    co_await WaitUntil{[this] { return HasTarget(); }};
    // Without a target FixedUpdate stops placing the camera and a running distance easing ends,
    // which leaves position and distance to TargetMove. The later SetTarget starts an easing from
    // a distance already reached.
    SetTarget(nullptr);
    if (next) co_await TargetMove(next);
    SetTarget(dynamic_cast<ICameraTarget*>(next.Get()));
}

void GameplayCamera::EnableJoystick(bool enabled) {
    if (Joystick* joystick = Joystick::Instance()) joystick->SetEnabled(enabled);
}

void GameplayCamera::SafeInvokeCallback(const Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        // A caller's failing continuation must not break the camera's focus.
    }
}

void GameplayCamera::DoShake(ShakeType type, float shakePower) {
    if (type == ShakeType::None) return;
    auto entry =
        std::find_if(_shakes.begin(), _shakes.end(), [type](const Shake& s) { return s.Type() == type; });
    if (entry == _shakes.end()) {
        Debug::LogError("GameplayCamera has no shake of type " + ser::NameOrNumber(type) + ".");
        return;
    }
    if (!_shakeAnchor) {
        Debug::LogError("GameplayCamera has no shake anchor.");
        return;
    }
    if (CanRunRoutines()) StartRoutine(ShakeRoutine(*entry, shakePower));
}

// Swings the anchor to count - 1 random points and then back to zero. With a count of 3 and a time
// of 0.3 s, k is 10, so each swing takes 0.1 s, and the curve is read at 1/3, 2/3 and 1. A count
// of 0 does nothing. The entry is a copy, so replacing the table does not disturb a running shake.
Routine GameplayCamera::ShakeRoutine(Shake shake, float shakePower) {
    const int n = shake.Count();
    const float k = shake.Time() > 0 ? float(n) / shake.Time() : 0.0f;
    for (int i = n - 1; i >= 0; --i) {
        float t = 0;
        const Vector3 direction = Random::OnUnitSphere();
        const float strength =
            shakePower * shake.Amplitude() * shake.Curve().Evaluate(float(n - i) / float(n));
        const Vector3 goal = i == 0 ? Vector3::zero : direction * strength;
        while (t < 1) {
            // A shake without a time jumps to each goal.
            t = k > 0 ? Clamp01(t + Time::DeltaTime() * k) : 1.0f;
            if (!_shakeAnchor) co_return;
            const Vector3 from = _shakeAnchor->LocalPosition();
            // Steps from the present position, not from the swing's start; at t = 1 the remainder
            // is covered in full, so the goal is reached.
            _shakeAnchor->SetLocalPosition(from + (goal - from) * t);
            co_await NextFrame{};
        }
    }
}

void GameplayCamera::StartSeaRollen(float amplitude) {
    if (_seaRollenRoutine.IsRunning() || !CanRunRoutines()) return;
    _seaRollenRoutine = StartRoutine(SeaRollenRoutine(amplitude));
}

void GameplayCamera::StopSeaRollen() {
    if (_seaRollenRoutine.IsRunning()) StopRoutine(_seaRollenRoutine);
    _seaRollenRoutine = {};
}

// Runs until stopped. The height is a sine of the level time in radians, so one sway lasts about
// 6.28 s and an amplitude of 0.5 stays within -0.5 and 0.5. The anchor is tested each frame and
// may be assigned later.
Routine GameplayCamera::SeaRollenRoutine(float amplitude) {
    while (true) {
        if (_anchor)
            _anchor->SetLocalPosition(Vector3::up *
                                      (amplitude * float(std::sin(Time::TimeSinceLevelLoad()))));
        co_await NextFrame{};
    }
}

void GameplayCamera::ChangeDistance(float value) {
    const Vector3 from = GetTransform().Position();
    // Keeps the point looked at in place: going from 10 to 16 moves the camera by -6 along its
    // view, that is 6 back.
    const Vector3 to = from + ViewDirection() * (_distance - value);
    _distance = value;
    if (CanRunRoutines()) StartRoutine(DistanceSlide(from, to));
}

Routine GameplayCamera::DistanceSlide(Vector3 from, Vector3 to) {
    float t = 0;
    while (t < 1) {
        // Twice the frame time makes the slide last 0.5 s; it is linear and does not use the
        // transition curve.
        t += 2.0f * Time::DeltaTime();
        GetTransform().SetPosition(from + (to - from) * Clamp01(t));
        co_await NextFrame{};
    }
}

// Stores the angle the camera shows now as the one Fit() passes on. The camera itself is not
// changed and no event is raised.
void GameplayCamera::RecalculateHorizontalFov() {
    if (wf::Camera* camera = GetCamera())
        _horizontalFov = CalculateHorizontalFov(camera->FieldOfView(), camera->Aspect());
}

}  // namespace wf::session

WF_COMPONENT(wf::session::GameplayCamera, "GameplayCamera");
