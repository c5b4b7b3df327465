/*
 * Turns touch events into the selection and movement of furniture. A press or the begin of a drag
 * casts a ray from the gameplay camera, resolves the hit collider to its interior object and, if
 * that is the selected one, records how far the object lies from the touched point and from the
 * surface below it. Drag steps apply these offsets to the new finger ray, snap the hit, shape it
 * by the object's tag and move the object there. Selection has to come before a drag request; it
 * outlives the gesture, while the dragged object is cleared on release.
 */
#include "home/editor/InteriorDragController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "home/rooms/HomeRooms.h"
#include "session/camera/GameplayCamera.h"

namespace wf::home {

WF_COMPONENT(wf::home::InteriorDragController, "InteriorDragController");

namespace {

// Returns false and leaves `ray` untouched while there is no gameplay camera.
bool CameraRay(Vector3 screenPoint, Ray& ray) {
    session::GameplayCamera* gameplay = session::GameplayCamera::Instance();
    Camera* camera = gameplay ? gameplay->GetCamera() : nullptr;
    if (!camera) return false;
    ray = camera->ScreenPointToRay(screenPoint);
    return true;
}

}  // namespace

// A zero step turns the grid off and avoids the division; the offset is still added. With step and
// offset 0.5, 1.3 gives the quotient 2.6, n = 3 and the result 2.0; 1.25 gives 2.5, n = 2 and 1.5.
float InteriorDragController::Snapped(float value, float step, float offset) {
    if (step == 0) return value + offset;
    // Rounded in double precision, halves to the even number (the default rounding mode).
    const double quotient = std::nearbyint(static_cast<double>(value) / static_cast<double>(step));
    // Converting a double outside the int32 range is undefined, so the quotient is limited first.
    const auto n = static_cast<std::int32_t>(std::clamp(quotient, -2147483648.0, 2147483647.0));
    return offset + step * static_cast<float>(n);
}

InteriorObject* InteriorDragController::ObjectOf(Collider* collider) {
    if (!collider || IsNull(collider)) return nullptr;
    return collider->GetGameObject().GetComponentInParent<InteriorObject>();
}

// True means the selection changed. Null, an object outside the current room and the object
// already selected return false and leave both the selection and `_isSelectedByDrag` as they were.
bool InteriorDragController::SelectInternal(InteriorObject* interiorObject, bool isSelectedByDrag) {
    if (!interiorObject || IsNull(interiorObject)) return false;
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set || interiorObject->Room() == nullptr || interiorObject->Room() != set->CurrentRoom())
        return false;
    if (interiorObject == _selected.Get()) return false;
    if (InteriorObject* previous = _selected.Get()) previous->Select(false);
    interiorObject->Select(true);
    _selected.Reset(interiorObject);
    _isSelectedByDrag = isSelectedByDrag;
    // Raised last, so subscribers already read the new selection and its drag flag.
    SelectionChanged.Invoke();
    return true;
}

// Deselects without raising SelectionChanged.
void InteriorDragController::RemoveSelection() {
    if (InteriorObject* selected = _selected.Get()) selected->Select(false);
    _selected.Reset(nullptr);
}

Collider* InteriorDragController::GetClosestColliderAtScreenPoint(Vector3 screenPoint,
                                                                  Vector3& intersectionPoint) const {
    intersectionPoint = Vector3(0, 0, 0);
    Ray ray;
    if (!CameraRay(screenPoint, ray)) return nullptr;
    RaycastHit hit;
    // "Default" is in the mask too, so a surface in front of the furniture is the closest hit and
    // hides it from the touch.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Mathf::Infinity,
                          LayerMask::GetMask("Default", InteriorObject::kLayer)))
        return nullptr;
    intersectionPoint = hit.point;
    return hit.collider;
}

// A tap that finds no interior object keeps the current selection.
void InteriorDragController::OnPointerClick(Vector3 clickPosition) {
    Vector3 point;
    if (InteriorObject* object = ObjectOf(GetClosestColliderAtScreenPoint(clickPosition, point)))
        SelectInternal(object, false);
}

void InteriorDragController::OnPointerDown(Vector3 clickPosition) {
    if (!_requireLongTapForMove || _isSelectedByDrag) RequestDragInteriorObject(clickPosition);
}

void InteriorDragController::OnBeginDrag(Vector3 clickPosition) {
    Vector3 point;
    InteriorObject* object = ObjectOf(GetClosestColliderAtScreenPoint(clickPosition, point));
    if (!object) return;
    // False here includes a drag on the object already selected. Clearing the flag then makes the
    // request below refuse the move when a long tap is required.
    if (!SelectInternal(object, true)) _isSelectedByDrag = false;
    RequestDragInteriorObject(clickPosition);
}

void InteriorDragController::RequestDragInteriorObject(Vector3 screenPoint) {
    Vector3 point;
    Collider* collider = GetClosestColliderAtScreenPoint(screenPoint, point);
    if (collider && ObjectOf(collider) && ObjectOf(collider) == _selected.Get())
        RequestDragInteriorObject(collider, screenPoint, point);
}

void InteriorDragController::RequestDragInteriorObject(Collider* collider, Vector3,
                                                       Vector3 intersectionPoint) {
    // Returns before the reset below, so a refused request leaves a drag already accepted on
    // pointer down running.
    if (_requireLongTapForMove && !_isSelectedByDrag) return;
    _currentlyDragged.Reset(nullptr);
    InteriorObject* object = ObjectOf(collider);
    if (!object || object != _selected.Get()) return;
    if (InteriorDragCamera* camera = _interiorDragCamera.Get()) camera->OnDragSceneObject();
    _currentlyDragged.Reset(object);
    const Vector3 position = object->GetTransform().Position();
    _currentlyDraggedTransformPosition = position;
    _draggedTransformOffset = Vector3(0, 0, 0);
    _draggedTransformHeightOffset = Vector3(0, 0, 0);
    _draggedItemCustomOffset = Vector3(0, 0, 0);
    // Straight down: the reverse of the reference plane's normal.
    RaycastHit hit;
    Vector3 surface = position;
    if (InteriorDragCamera::RaycastSurface(Ray{position, Vector3(0, -1, 0)}, hit)) {
        _draggedTransformHeightOffset = position - hit.point;
        surface = hit.point;
    }
    // For an object at (2, 1, 3) over a surface at y = 0, touched at (2.5, 0.5, 3), the height
    // offset is (0, 1, 0) and this one (-0.5, -0.5, 0). A ray through the touched point, shifted
    // by it, passes through (2, 0, 3), and adding the height gives the object's position again, so
    // it doesn't jump to the finger.
    _draggedTransformOffset = surface - intersectionPoint;
}

Vector3 InteriorDragController::ComputeDragPosition(Vector3 screenPoint, RaycastHit& hit) {
    InteriorObject* object = _currentlyDragged.Get();
    Ray ray;
    bool hasRay = CameraRay(screenPoint, ray);
    ray.origin = ray.origin + _draggedTransformOffset;
    if (!hasRay || !InteriorDragCamera::RaycastSurface(ray, hit)) {
        // On a miss the object's own position stands in for the hit, and the zero normal makes the
        // wall rule keep the current position.
        hit = RaycastHit{};
        hit.point = object ? object->GetTransform().Position() : Vector3(0, 0, 0);
        hit.normal = Vector3(0, 0, 0);
    }
    const Vector3 raw = hit.point;
    hit.point = hit.point + _draggedTransformHeightOffset + _draggedItemCustomOffset;
    if (object) hit.point = ClampDragPosition(*object, hit.point, hit.normal, raw);
    return hit.point;
}

// Floor and tabletop objects aim at y = 0, which the clamp lifts to the box's lower edge if that
// is higher. On walls the axis along the normal comes from the unsnapped hit, so the grid can't
// pull the object off the wall: normal (1, 0, 0), hit x = -4 and snapped (-3.5, 1.5, 2) give (-4,
// 1.5, 2). Other tags use the snapped point. The box's minimum must not exceed its maximum on any
// axis, as std::clamp requires.
Vector3 InteriorDragController::ClampToRule(const std::string& tag, Vector3 snapped, Vector3 normal,
                                            Vector3 hitPosition, Vector3 currentPosition,
                                            const Bounds& motionBox) {
    Vector3 point = snapped;
    if (tag == InteriorObject::kFloorTag || tag == InteriorObject::kTabletopTag) {
        point = Vector3(snapped.x, 0, snapped.z);
    } else if (tag == InteriorObject::kWallTag) {
        if (std::abs(normal.x) > 0.9f)
            point = Vector3(hitPosition.x, snapped.y, snapped.z);
        else if (normal.z < -0.9f)
            point = Vector3(snapped.x, snapped.y, hitPosition.z);
        else
            point = currentPosition;
    }
    const Vector3 lo = motionBox.min();
    const Vector3 hi = motionBox.max();
    return Vector3(std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
                   std::clamp(point.z, lo.z, hi.z));
}

Vector3 InteriorDragController::ClampDragPosition(InteriorObject& interiorObject, Vector3 position,
                                                  Vector3 normal, Vector3 hitPosition) {
    const Vector3 snapped(GetPositionSnapped(position.x), GetPositionSnapped(position.y),
                          GetPositionSnapped(position.z));
    const Bounds box = interiorObject.GetMotionBounds();
    return ClampToRule(interiorObject.GetGameObject().Tag(), snapped, normal, hitPosition,
                       interiorObject.GetTransform().Position(), box);
}

void InteriorDragController::OnDrag(Vector3, Vector3 dragPosCurrent, Vector3) {
    InteriorObject* object = _currentlyDragged.Get();
    if (!object) return;
    Ref<InteriorObject> keep(object);
    // Whatever moved the object since the last step is added to the offset, so the drag continues
    // from there instead of undoing it.
    _draggedItemCustomOffset =
        _draggedItemCustomOffset + (object->GetTransform().Position() - _currentlyDraggedTransformPosition);
    RaycastHit hit;
    const Vector3 target = ComputeDragPosition(dragPosCurrent, hit);
    if (!keep) return;
    object->SetPosition(target);
    object->FixPosition(hit.normal);
    // The fitted position passes the dead zones again and the body follows it.
    if (_selected) object->SetPosition(object->GetTransform().Position());
    // Recorded after fitting, so this step's own corrections don't count as outside movement in
    // the next one.
    _currentlyDraggedTransformPosition = object->GetTransform().Position();
}

void InteriorDragController::OnPointerUp() {
    _currentlyDragged.Reset(nullptr);
}

void InteriorDragController::OnEndDrag(Vector3) {
    _currentlyDragged.Reset(nullptr);
}

// The zone is read here, so it has to be set before enabling; without one nothing is subscribed.
// The slot order must match OnDisable, and the handlers capture `this`, so they must be removed
// before the component goes away.
void InteriorDragController::OnEnable() {
    TouchZone* zone = _touchZone.Get();
    if (!zone) return;
    _subs[0] = zone->PointerClick.Subscribe([this](Vector3 p) { OnPointerClick(p); });
    _subs[1] = zone->PointerDown.Subscribe([this](Vector3 p) { OnPointerDown(p); });
    _subs[2] = zone->PointerUp.Subscribe([this] { OnPointerUp(); });
    _subs[3] = zone->BeginDrag.Subscribe([this](Vector3 p) { OnBeginDrag(p); });
    _subs[4] = zone->Drag.Subscribe([this](Vector3 a, Vector3 b, Vector3 c) { OnDrag(a, b, c); });
    _subs[5] = zone->EndDrag.Subscribe([this](Vector3 p) { OnEndDrag(p); });
}

void InteriorDragController::OnDisable() {
    if (TouchZone* zone = _touchZone.Get()) {
        zone->PointerClick.Unsubscribe(_subs[0]);
        zone->PointerDown.Unsubscribe(_subs[1]);
        zone->PointerUp.Unsubscribe(_subs[2]);
        zone->BeginDrag.Unsubscribe(_subs[3]);
        zone->Drag.Unsubscribe(_subs[4]);
        zone->EndDrag.Unsubscribe(_subs[5]);
    }
    for (SubscriptionId& id : _subs) id = 0;
}

}  // namespace wf::home
