/*
 * Lets a finger drag the gameplay camera over the room, coast on release and spring back from the
 * edges. TouchZone turns pointer events into its own, which InteriorDragCamera listens to while
 * enabled. A drag is projected onto the reference plane and subtracted from the camera's position
 * at the start of the drag; Update then slows the coasting and LateUpdate moves the camera and
 * measures its speed. Limits and margins are Vector2 values whose y stands for world z, as does
 * the y of the scroll velocity. While _isDraggingSceneObject is set, drags leave the camera alone.
 */
#include "home/editor/InteriorDragCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/system/Screen.h"
#include "engine/ui/RectTransform.h"
#include "session/camera/GameplayCamera.h"

namespace wf::home {

WF_COMPONENT(wf::home::TouchZone, "TouchZone");
WF_COMPONENT(wf::home::InteriorDragCamera, "InteriorDragCamera");

namespace {

// Vectors this short or shorter are treated as having no direction, which avoids dividing by a
// length near zero.
constexpr float kTinyLength = 0.00001f;

Vector3 Flat(Vector2 position) {
    return Vector3(position.x, position.y, 0);
}

// Holds a Ref and tests it after the wait, since the camera component may be destroyed during that
// frame.
Routine RecomputeNextFrame(Ref<InteriorDragCamera> camera) {
    NextFrame frame;
    co_await frame;
    if (camera) camera->ComputeCamBoundaries();
}

}  // namespace

// ---- the touch zone ----

Vector2 TouchZone::ScreenDragOffset(float dragOffset, float screenHeight, float parentHeight) {
    // Covers a zone without a RectTransform or without a parent rect, for which OnEnable passes 0:
    // the shift is then none instead of a division by zero.
    if (parentHeight <= 0) return Vector2(0, 0);
    // Converts layout units to pixels: an offset of 100 in a parent 960 high on a screen of 1920
    // gives 200 pixels.
    return Vector2(0, dragOffset * screenHeight / parentHeight);
}

void TouchZone::OnEnable() {
    float parentHeight = 0;
    if (auto* rect = GetGameObject().GetComponent<RectTransform>())
        if (RectTransform* parent = rect->ParentRect()) parentHeight = parent->Size().y;
    _screenDragOffset = ScreenDragOffset(_dragOffset, static_cast<float>(Screen::Height()), parentHeight);
}

Vector3 TouchZone::Shifted(Vector2 position) const {
    return Flat(position + _screenDragOffset);
}

// Listeners get the real finger position here, while the stored start is shifted. OnDrag sends the
// shifted start with the shifted current position, so both ends of the drag carry the same offset.
void TouchZone::OnBeginDrag(PointerEventData& eventData) {
    _grag = true;
    _beginDragPosition = Shifted(eventData.position);
    BeginDrag.Invoke(Flat(eventData.position));
}

void TouchZone::OnDrag(PointerEventData& eventData) {
    Drag.Invoke(_beginDragPosition, Shifted(eventData.position), Vector3(0, 0, 0));
}

void TouchZone::OnEndDrag(PointerEventData& eventData) {
    EndDrag.Invoke(Shifted(eventData.position));
    // The event system lets the finger up before it ends the drag; the listeners hear the end first.
    if (_upPending) {
        // The flags are cleared before the event goes out. If a listener disables the zone in
        // response, OnDisable finds nothing pending and does not send PointerUp twice.
        _upPending = false;
        _grag = false;
        PointerUp.Invoke();
    }
}

void TouchZone::OnPointerDown(PointerEventData& eventData) {
    PointerDown.Invoke(Flat(eventData.position));
}

// A press without a drag gives a click and then the up. An up in the middle of a drag is held back
// until OnEndDrag, and a drag never counts as a click.
void TouchZone::OnPointerUp(PointerEventData& eventData) {
    if (_grag && eventData.dragging) {
        _upPending = true;
        return;
    }
    if (!_grag) PointerClick.Invoke(Flat(eventData.position));
    PointerUp.Invoke();
    _grag = false;
}

// If the zone is switched off between the finger's up and the end of the drag, the held-back
// PointerUp is sent here, so listeners are not left believing that the finger is still down.
void TouchZone::OnDisable() {
    if (!_upPending) return;
    _upPending = false;
    _grag = false;
    PointerUp.Invoke();
}

// ---- the camera ----

Camera* InteriorDragCamera::GetCamera() const {
    session::GameplayCamera* gameplay = session::GameplayCamera::Instance();
    return gameplay ? gameplay->GetCamera() : nullptr;
}

Transform* InteriorDragCamera::CameraTransform() const {
    session::GameplayCamera* gameplay = session::GameplayCamera::Instance();
    return gameplay ? &gameplay->GetTransform() : nullptr;
}

Ray InteriorDragCamera::ScreenRay(Vector3 screenPoint) const {
    if (Camera* camera = GetCamera()) return camera->ScreenPointToRay(screenPoint);
    return Ray{Vector3(0, 0, 0), Vector3(0, -1, 0)};
}

// Finds how far the camera may go before the visible ground, from lo to hi, passes the boundary.
// With a boundary of 0 to 20, the camera at 10 and a view from 4 to 16, the range is 6 to 14.
void InteriorDragCamera::ComputeBoundaries(Vector2 boundaryMin, Vector2 boundaryMax, Vector2 cameraGround,
                                           Vector2 lo, Vector2 hi, Vector2 margin, Vector2& camPosMin,
                                           Vector2& camPosMax) {
    camPosMin = boundaryMin + (cameraGround - lo);
    camPosMax = boundaryMax + (cameraGround - hi);
    // Also catches an inverted range, when the view is wider than the room. A boundary of 0 to 10
    // with the same view gives 6 to 4; with a margin of 2 it becomes 3 to 7 around the middle, 5.
    if (camPosMax.x - camPosMin.x < 2 * margin.x) {
        const float middle = (camPosMin.x + camPosMax.x) * 0.5f;
        camPosMin.x = middle - margin.x;
        camPosMax.x = middle + margin.x;
    }
    if (camPosMax.y - camPosMin.y < 2 * margin.y) {
        const float middle = (camPosMin.y + camPosMax.y) * 0.5f;
        camPosMin.y = middle - margin.y;
        camPosMax.y = middle + margin.y;
    }
}

// Measures the view at the middles of the four screen edges. The distances from the camera to
// those points do not change when it slides horizontally, so the limits hold until its height,
// angle or the screen changes. Without a camera the old limits stay.
void InteriorDragCamera::ComputeCamBoundaries() {
    Transform* cameraTransform = CameraTransform();
    if (!cameraTransform || !GetCamera()) return;
    const Vector3 position = cameraTransform->Position();
    const Vector2 ground = GetIntersection2d(Ray{position, Vector3(0, -1, 0)});
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const Vector2 right = GetIntersection2d(ScreenRay(Vector3(w, h / 2, 0)));
    const Vector2 left = GetIntersection2d(ScreenRay(Vector3(0, h / 2, 0)));
    const Vector2 top = GetIntersection2d(ScreenRay(Vector3(w / 2, h, 0)));
    const Vector2 bottom = GetIntersection2d(ScreenRay(Vector3(w / 2, 0, 0)));
    ComputeBoundaries(_boundaryMin, _boundaryMax, ground, GetVector2Min(right, left, top, bottom),
                      GetVector2Max(right, left, top, bottom), CamOverdragMargin2d(), _camPosMin, _camPosMax);
}

Vector3 InteriorDragCamera::GetIntersectionPoint(const Ray& ray) const {
    Camera* camera = GetCamera();
    const bool orthographic = camera && camera->Orthographic();
    float distance = 0;
    // A perspective ray close to the horizon meets the plane extremely far away or not at all,
    // which would make drags jump. Beyond the maximum distance the point is taken that far along
    // the ray's flattened direction instead; a vertical ray then gives the spot below its origin.
    if (_refPlane.Raycast(ray, distance) && (orthographic || distance <= _maxHorizonFallbackDistance))
        return ray.GetPoint(distance);
    Vector3 flat(ray.direction.x, 0, ray.direction.z);
    const float length = flat.Magnitude();
    flat = length <= kTinyLength ? Vector3(0, 0, 0) : flat / length;
    return Vector3(ray.origin.x, 0, ray.origin.z) + flat * _maxHorizonFallbackDistance;
}

bool InteriorDragCamera::RaycastSurface(const Ray& ray, RaycastHit& hit) {
    return Physics::Raycast(ray.origin, ray.direction, hit, Mathf::Infinity, LayerMask::GetMask("Default"));
}

Vector2 InteriorDragCamera::GetVector2Min(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    return Vector2(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}));
}

Vector2 InteriorDragCamera::GetVector2Max(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    return Vector2(std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
}

// Both rays go through the camera as it stands now, so its own sliding since the start of the drag
// cancels out of the difference.
Vector3 InteriorDragCamera::GetDragVector(Vector3 dragPosStart, Vector3 dragPosCurrent) const {
    return GetIntersectionPoint(ScreenRay(dragPosCurrent)) - GetIntersectionPoint(ScreenRay(dragPosStart));
}

Vector3 InteriorDragCamera::GetClampToBoundaries(Vector3 newPosition, bool includeSpringBackMargin) const {
    const Vector2 m = includeSpringBackMargin ? CamOverdragMargin2d() : Vector2(0, 0);
    // std::clamp needs its lower bound not to exceed the upper one. Taking the min and max of the
    // two edges keeps that true even when the margins meet or cross.
    newPosition.x = std::clamp(newPosition.x, std::min(_camPosMin.x + m.x, _camPosMax.x - m.x),
                               std::max(_camPosMin.x + m.x, _camPosMax.x - m.x));
    newPosition.z = std::clamp(newPosition.z, std::min(_camPosMin.y + m.y, _camPosMax.y - m.y),
                               std::max(_camPosMin.y + m.y, _camPosMax.y - m.y));
    return newPosition;
}

// Returns the way back to the inner area and stops the coasting on that axis, so the two do not
// pull against each other. With a minimum of 3, a margin of 2 and the camera at x = 4, the result
// is 1.
Vector3 InteriorDragCamera::ComputeOverdragSpringBackVector(Vector3 camPos, Vector2 margin,
                                                            Vector3& currentCamScrollVelocity) const {
    Vector3 s(0, 0, 0);
    if (camPos.x < _camPosMin.x + margin.x) {
        s.x = (_camPosMin.x + margin.x) - camPos.x;
        currentCamScrollVelocity.x = 0;
    } else if (camPos.x > _camPosMax.x - margin.x) {
        s.x = (_camPosMax.x - margin.x) - camPos.x;
        currentCamScrollVelocity.x = 0;
    }
    if (camPos.z < _camPosMin.y + margin.y) {
        s.z = (_camPosMin.y + margin.y) - camPos.z;
        currentCamScrollVelocity.y = 0;
    } else if (camPos.z > _camPosMax.y - margin.y) {
        s.z = (_camPosMax.y - margin.y) - camPos.z;
        currentCamScrollVelocity.y = 0;
    }
    return s;
}

float InteriorDragCamera::EvaluateAutoScrollDampCurve(float t) const {
    // With no curve set the damping applies at full strength.
    if (_autoScrollDampCurve.Keys().empty()) return 1;
    return _autoScrollDampCurve.Evaluate(t);
}

void InteriorDragCamera::UpdatePosition(float deltaTime) {
    Transform* cameraTransform = CameraTransform();
    if (!cameraTransform) return;
    Vector3 current = cameraTransform->Position();
    if (_isDragging) {
        if (!_isSmoothingEnabled) {
            current = _targetPositionClamped;
        } else {
            // Capped at 1 so a long frame lands on the target and does not overshoot it. A frame
            // of 0.02 s with a factor of 10 covers a fifth of the remaining way.
            const float t = std::clamp(deltaTime * _camFollowFactor, 0.0f, 1.0f);
            current = current + (_targetPositionClamped - current) * t;
        }
    }
    // The velocity is subtracted because it is stored pointing against the camera's motion;
    // OnEndDrag gives it that sign.
    Vector3 p =
        current - Vector3(_cameraScrollVelocity.x * deltaTime, 0, _cameraScrollVelocity.y * deltaTime);
    // The pull back waits for the release, so a finger can hold the camera inside the margin. The
    // clamp below still keeps it within the outer limits.
    if (!_isDragging) {
        const Vector3 s = ComputeOverdragSpringBackVector(p, CamOverdragMargin2d(), _cameraScrollVelocity);
        if (s.x != 0 || s.y != 0 || s.z != 0) p = p + s * (deltaTime * _dragBackSpringFactor);
    }
    cameraTransform->SetPosition(GetClampToBoundaries(p, false));
}

void InteriorDragCamera::DampScrollVelocity(float deltaTime, double realTime) {
    const float speed = _cameraScrollVelocity.Magnitude();
    if (speed == 0) return;
    // Damping grows from nothing at the release to full strength, so the camera glides first. With
    // a multiplier of 2, a quarter of a second after the release gives 0.5.
    const float r = std::clamp(static_cast<float>((realTime - _timeRealDragStop) * _dampFactorTimeMultiplier),
                               0.0f, 1.0f);
    const float k = EvaluateAutoScrollDampCurve(std::clamp(1 - speed / _autoScrollVelocityMax, 0.0f, 1.0f));
    const Vector3 direction = speed <= kTinyLength ? Vector3(0, 0, 0) : _cameraScrollVelocity / speed;
    const Vector3 d = direction * (r * _autoScrollDamp * deltaTime * k);
    // A step as large as the remaining speed ends the motion; subtracting it would send the camera
    // backwards.
    if (d.Magnitude() >= speed)
        _cameraScrollVelocity = Vector3(0, 0, 0);
    else
        _cameraScrollVelocity = _cameraScrollVelocity - d;
}

void InteriorDragCamera::OnPointerDown(Vector3) {
    _cameraScrollVelocity = Vector3(0, 0, 0);
}

// PointerUp arrives after EndDrag, so the flag is still set when OnEndDrag checks it and moving
// furniture does not set the camera coasting.
void InteriorDragCamera::OnPointerUp() {
    _isDraggingSceneObject = false;
}

void InteriorDragCamera::OnBeginDrag(Vector3) {
    if (_isDraggingSceneObject) return;
    _cameraScrollVelocity = Vector3(0, 0, 0);
    Transform* cameraTransform = CameraTransform();
    _dragStartCamPos = cameraTransform ? cameraTransform->Position() : Vector3(0, 0, 0);
    _isDragging = true;
    // Starts the target at the camera's own position, so a frame that runs before the first OnDrag
    // does not pull it to the target of an earlier drag.
    _targetPositionClamped = _dragStartCamPos;
}

void InteriorDragCamera::OnDrag(Vector3 dragPosStart, Vector3 dragPosCurrent, Vector3 correctionOffset) {
    if (_isDraggingSceneObject) {
        // If an object is picked up during a camera drag, the camera drag ends for good: later
        // calls return early until a new OnBeginDrag.
        _isDragging = false;
        return;
    }
    if (!_isDragging) return;
    const Vector3 v = GetDragVector(dragPosStart, dragPosCurrent + correctionOffset);
    // Subtracting makes the ground follow the finger. Working from the start position each time
    // keeps small errors from adding up over the drag.
    _targetPositionClamped = GetClampToBoundaries(_dragStartCamPos - v, false);
}

void InteriorDragCamera::OnEndDrag(Vector3) {
    if (!_isDraggingSceneObject) {
        // Coasts at half the measured speed: a camera moving at 4 along x stores -2, and
        // UpdatePosition subtracts that, so it goes on at 2 in the same direction. World z goes
        // into y.
        _cameraScrollVelocity = Vector3(-0.5f * _camVelocity.x, -0.5f * _camVelocity.z, 0);
        _timeRealDragStop = ::wf::Time::RealtimeSinceStartup();
    }
    _isDragging = false;
}

void InteriorDragCamera::OnEnable() {
    ComputeCamBoundaries();
    if (TouchZone* zone = _touchZone.Get()) {
        _subs[0] = zone->BeginDrag.Subscribe([this](Vector3 p) { OnBeginDrag(p); });
        _subs[1] = zone->Drag.Subscribe([this](Vector3 a, Vector3 b, Vector3 c) { OnDrag(a, b, c); });
        _subs[2] = zone->EndDrag.Subscribe([this](Vector3 p) { OnEndDrag(p); });
        _subs[3] = zone->PointerDown.Subscribe([this](Vector3 p) { OnPointerDown(p); });
        _subs[4] = zone->PointerUp.Subscribe([this] { OnPointerUp(); });
    }
    // Without this the first measured velocity would span the distance from wherever the camera
    // was last recorded.
    if (Transform* cameraTransform = CameraTransform()) _posLastFrame = cameraTransform->Position();
    StartRoutine(RecomputeNextFrame(Ref<InteriorDragCamera>(this)));
}

// The handlers capture this, so they must not stay subscribed once the component is off.
void InteriorDragCamera::OnDisable() {
    if (TouchZone* zone = _touchZone.Get()) {
        zone->BeginDrag.Unsubscribe(_subs[0]);
        zone->Drag.Unsubscribe(_subs[1]);
        zone->EndDrag.Unsubscribe(_subs[2]);
        zone->PointerDown.Unsubscribe(_subs[3]);
        zone->PointerUp.Unsubscribe(_subs[4]);
    }
    for (SubscriptionId& id : _subs) id = 0;
}

// Unscaled time keeps the camera responsive while game time is slowed or stopped.
void InteriorDragCamera::Update() {
    DampScrollVelocity(::wf::Time::UnscaledDeltaTime(), ::wf::Time::RealtimeSinceStartup());
}

void InteriorDragCamera::LateUpdate() {
    AfterFrame(::wf::Time::UnscaledDeltaTime());
}

void InteriorDragCamera::AfterFrame(float dt) {
    Transform* cameraTransform = CameraTransform();
    // A frame without elapsed time is skipped, since the velocity below divides by dt.
    if (!cameraTransform || dt <= 0) return;
    UpdatePosition(dt);
    // Measured after clamping and spring-back, so a camera held at the edge reports no speed and
    // does not coast on release.
    _camVelocity = (cameraTransform->Position() - _posLastFrame) / dt;
    _posLastFrame = cameraTransform->Position();
}

}  // namespace wf::home
