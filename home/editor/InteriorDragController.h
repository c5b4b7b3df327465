#pragma once
// The editor's touch editing of the furniture in the current room: a tap selects an interior object, a
// drag that starts on an object selects it and moves it, and every drag step casts the finger's ray onto
// the active placement plane, snaps the point to the grid, clamps it into the object's motion box and
// fits the object to its surface or wall. Objects of other rooms are never selected. While an object
// moves the drag camera stands still. Main thread only.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "home/editor/InteriorDragCamera.h"
#include "home/editor/InteriorObject.h"

namespace wf::home {

class InteriorDragController : public Component {
public:
    Event<> SelectionChanged;

    InteriorObject* Selected() const { return _selected.Get(); }
    void Select(InteriorObject* interiorObject) { SelectInternal(interiorObject, false); }
    bool SelectInternal(InteriorObject* interiorObject, bool isSelectedByDrag);
    void RemoveSelection();
    InteriorObject* CurrentlyDraggedInteriorObject() const { return _currentlyDragged.Get(); }
    void SetCurrentlyDraggedInteriorObject(InteriorObject* object) { _currentlyDragged.Reset(object); }
    void EndInteriorObjectTransformMove() { _currentlyDragged.Reset(nullptr); }
    bool IsSelectedByDrag() const { return _isSelectedByDrag; }

    Collider* GetClosestColliderAtScreenPoint(Vector3 screenPoint, Vector3& intersectionPoint) const;
    void RequestDragInteriorObject(Vector3 screenPoint);
    void RequestDragInteriorObject(Collider* collider, Vector3 fingerDownPos, Vector3 intersectionPoint);
    Vector3 ComputeDragPosition(Vector3 screenPoint, RaycastHit& hit);
    Vector3 ClampDragPosition(InteriorObject& interiorObject, Vector3 position, Vector3 normal,
                              Vector3 hitPosition);
    // The point a drag step aims at by the object's tag, snapped and clamped into its motion box.
    static Vector3 ClampToRule(const std::string& tag, Vector3 snapped, Vector3 normal, Vector3 hitPosition,
                               Vector3 currentPosition, const Bounds& motionBox);
    float GetPositionSnapped(float value) const { return Snapped(value, _snapUnitSize, _snapOffset); }
    // offset + step × n, n the quotient rounded to the nearest whole number, halves to the even one.
    static float Snapped(float value, float step, float offset);

    void OnPointerClick(Vector3 clickPosition);
    void OnPointerDown(Vector3 clickPosition);
    void OnPointerUp();
    void OnBeginDrag(Vector3 clickPosition);
    void OnDrag(Vector3 dragPosStart, Vector3 dragPosCurrent, Vector3 correctionOffset);
    void OnEndDrag(Vector3 dragStopPos);

    void SetParts(TouchZone* zone, InteriorDragCamera* camera) {
        _touchZone.Reset(zone);
        _interiorDragCamera.Reset(camera);
    }
    void SetSnap(float unit, float offset) {
        _snapUnitSize = unit;
        _snapOffset = offset;
    }
    void SetRequireLongTapForMove(bool value) { _requireLongTapForMove = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static InteriorObject* ObjectOf(Collider* collider);

    Ref<TouchZone> _touchZone;
    Ref<InteriorDragCamera> _interiorDragCamera;
    float _snapUnitSize = 0.5f;
    float _snapOffset = 0.5f;
    bool _requireLongTapForMove = false;
    Ref<InteriorObject> _selected;
    bool _isSelectedByDrag = false;
    Ref<InteriorObject> _currentlyDragged;
    Vector3 _draggedTransformOffset;
    Vector3 _draggedTransformHeightOffset;
    Vector3 _draggedItemCustomOffset;
    Vector3 _currentlyDraggedTransformPosition;
    SubscriptionId _subs[6] = {};

public:
    WF_SERIALIZABLE(InteriorDragController, WF_FIELD(_touchZone), WF_FIELD(_interiorDragCamera),
                    WF_FIELD(_snapUnitSize), WF_FIELD(_snapOffset), WF_FIELD(_requireLongTapForMove))
};

}  // namespace wf::home
