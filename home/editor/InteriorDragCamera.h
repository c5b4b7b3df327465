#pragma once
// The editor's camera pan and its input. TouchZone is the full-screen element of the home screen that
// turns the UI system's pointer callbacks into plain events with screen positions (z = 0); drag steps
// report a point `_dragOffset` parent units above the finger, taps and the begin of a drag the finger
// itself. InteriorDragCamera moves the gameplay camera over the ground plane: the ground point first
// touched stays under the finger, the camera glides on after release and slows down along a damping
// curve, may be pulled a margin beyond its limits and springs back. Its limits keep the visible area
// inside a designer rectangle. While the drag controller moves furniture the camera stands still.
// Main thread only.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::home {

class TouchZone : public Component,
                  public IBeginDragHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    Event<Vector3> BeginDrag;
    Event<Vector3> PointerDown;
    Event<> PointerUp;
    Event<Vector3, Vector3, Vector3> Drag;
    Event<Vector3> EndDrag;
    Event<Vector3> PointerClick;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // The drag offset in screen pixels: _dragOffset parent units at the screen's height over the parent
    // rectangle's height.
    static Vector2 ScreenDragOffset(float dragOffset, float screenHeight, float parentHeight);
    Vector2 CurrentScreenDragOffset() const { return _screenDragOffset; }
    void SetDragOffset(float value) { _dragOffset = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector3 Shifted(Vector2 position) const;

    float _dragOffset = 0;
    Vector2 _screenDragOffset;
    Vector3 _beginDragPosition;
    bool _grag = false;
    bool _upPending = false;

public:
    WF_SERIALIZABLE(TouchZone, WF_FIELD(_dragOffset))
};

class InteriorDragCamera : public Component {
public:
    // The ground the pans are measured on: through the origin, normal up.
    const Plane& RefPlane() const { return _refPlane; }

    Camera* GetCamera() const;
    Transform* CameraTransform() const;

    Vector2 CamOverdragMargin2d() const {
        return _is2dOverdragMarginEnabled ? _camOverdragMargin2d
                                          : Vector2(_camOverdragMargin, _camOverdragMargin);
    }
    void SetCamOverdragMargin2d(Vector2 margin) {
        _camOverdragMargin2d = margin;
        _camOverdragMargin = margin.x;
    }
    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool value) { _isDragging = value; }
    bool IsSmoothingEnabled() const { return _isSmoothingEnabled; }
    void SetIsSmoothingEnabled(bool value) { _isSmoothingEnabled = value; }
    bool IsDraggingSceneObject() const { return _isDraggingSceneObject; }
    Vector2 CamPosMin() const { return _camPosMin; }
    Vector2 CamPosMax() const { return _camPosMax; }
    void SetCamPosMin(Vector2 value) { _camPosMin = value; }
    void SetCamPosMax(Vector2 value) { _camPosMax = value; }
    void SetBoundaries(Vector2 min, Vector2 max) {
        _boundaryMin = min;
        _boundaryMax = max;
    }
    // The glide velocity: x is the world x velocity, y the world z velocity.
    Vector3 ScrollVelocity() const { return _cameraScrollVelocity; }
    void SetScrollVelocity(Vector3 value) { _cameraScrollVelocity = value; }
    Vector3 CamVelocity() const { return _camVelocity; }

    void ComputeCamBoundaries();
    // The allowed camera positions for a ground point under the camera and the extremes of the view's
    // ground footprint; a range narrower than two margins becomes its middle ± the margin.
    static void ComputeBoundaries(Vector2 boundaryMin, Vector2 boundaryMax, Vector2 cameraGround, Vector2 lo,
                                  Vector2 hi, Vector2 margin, Vector2& camPosMin, Vector2& camPosMax);
    Vector3 GetIntersectionPoint(const Ray& ray) const;
    Vector2 GetIntersection2d(const Ray& ray) const { return ProjectVector3(GetIntersectionPoint(ray)); }
    // The nearest hit on the placement planes' layer "Default".
    static bool RaycastSurface(const Ray& ray, RaycastHit& hit);
    static Vector2 ProjectVector3(Vector3 v) { return Vector2(v.x, v.z); }
    static Vector3 UnprojectVector2(Vector2 v) { return Vector3(v.x, 0, v.y); }
    static Vector2 GetVector2Min(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
    static Vector2 GetVector2Max(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
    Vector3 GetDragVector(Vector3 dragPosStart, Vector3 dragPosCurrent) const;
    Vector3 GetClampToBoundaries(Vector3 newPosition, bool includeSpringBackMargin) const;
    Vector3 ComputeOverdragSpringBackVector(Vector3 camPos, Vector2 margin,
                                            Vector3& currentCamScrollVelocity) const;
    void SetTargetPosition(Vector3 newPositionClamped) { _targetPositionClamped = newPositionClamped; }
    float EvaluateAutoScrollDampCurve(float t) const;
    void UpdatePosition(float deltaTime);
    // The frame's move (after every other update): UpdatePosition, then the measured velocity.
    void AfterFrame(float deltaTime);
    // The glide's damping for one frame.
    void DampScrollVelocity(float deltaTime, double realTime);
    void OnDragSceneObject() { _isDraggingSceneObject = true; }

    void OnPointerDown(Vector3 pos);
    void OnPointerUp();
    void OnBeginDrag(Vector3 dragPosStart);
    void OnDrag(Vector3 dragPosStart, Vector3 dragPosCurrent, Vector3 correctionOffset);
    void OnEndDrag(Vector3 dragStopPos);

    void SetTouchZone(TouchZone* zone) { _touchZone.Reset(zone); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    Ray ScreenRay(Vector3 screenPoint) const;

    Ref<TouchZone> _touchZone;
    float _camOverdragMargin = 5;
    Vector2 _boundaryMin{-1000, -1000};
    Vector2 _boundaryMax{1000, 1000};
    float _camFollowFactor = 15;
    float _autoScrollDamp = 300;
    AnimationCurve _autoScrollDampCurve{
        {Keyframe(0, 1, 0, 0), Keyframe(0.7f, 0.9f, -0.5f, -0.5f), Keyframe(1, 0.01f, -0.85f, -0.85f)}};
    float _dragBackSpringFactor = 10;
    float _autoScrollVelocityMax = 60;
    float _dampFactorTimeMultiplier = 2;
    bool _is2dOverdragMarginEnabled = false;
    Vector2 _camOverdragMargin2d{5, 5};
    Vector3 _dragStartCamPos;
    Vector3 _cameraScrollVelocity;
    Vector3 _camVelocity;
    Vector3 _posLastFrame;
    double _timeRealDragStop = 0;
    bool _isDragging = false;
    bool _isDraggingSceneObject = false;
    Vector3 _targetPositionClamped;
    bool _isSmoothingEnabled = true;
    Vector2 _camPosMin;
    Vector2 _camPosMax;
    Plane _refPlane{Vector3(0, 1, 0), 0};
    // The farthest accepted hit on the ground: a ray at the horizon or meeting the ground farther away
    // falls back to a point this far along its flattened direction.
    float _maxHorizonFallbackDistance = 10000;
    bool _hasLastFrame = false;
    SubscriptionId _subs[5] = {};

public:
    WF_SERIALIZABLE(InteriorDragCamera, WF_FIELD(_touchZone), WF_FIELD(_camOverdragMargin),
                    WF_FIELD(_boundaryMin), WF_FIELD(_boundaryMax), WF_FIELD(_camFollowFactor),
                    WF_FIELD(_autoScrollDamp), WF_FIELD(_autoScrollDampCurve),
                    WF_FIELD(_dragBackSpringFactor), WF_FIELD(_autoScrollVelocityMax),
                    WF_FIELD(_dampFactorTimeMultiplier), WF_FIELD(_is2dOverdragMarginEnabled),
                    WF_FIELD(_camOverdragMargin2d), WF_FIELD(_maxHorizonFallbackDistance))
};

}  // namespace wf::home
