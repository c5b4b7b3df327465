/*
 * Moves a content rectangle from two sources, pointer drags and a per-frame glide. OnBeginDrag
 * records where the pointer and the content started, and OnDrag places the content relative to
 * those two points. LateUpdate measures the speed while a drag runs and spends it once the drag
 * has ended. Both sources pass the wanted position through Clamp, write it only when it differs,
 * and raise onValueChanged after the write. The _dragging flag decides which source is in charge,
 * so OnDrag does nothing until OnBeginDrag has succeeded.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace wf {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return gameObject() ? FindRectTransform(GetGameObject()) : nullptr;
}

bool ScrollRect::PointInViewport(const PointerEventData& eventData, Vector2& local) const {
    RectTransform* viewport = Viewport();
    if (!viewport) return false;
    const Camera* camera = nullptr;
    // The root canvas supplies the camera, even for a view under a nested canvas; without a canvas
    // the camera stays null.
    if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>())
        camera = canvas->RootCanvas()->EventCamera();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, eventData.position, camera,
                                                                    local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A touch on a gliding list catches it.
    _velocity = {};
    _dragging = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !_content) return;
    if (!PointInViewport(eventData, _pointerStart)) return;
    _contentStart = _content->AnchoredPosition();
    // Seeds the speed measurement, so the first sample covers only movement since this drag began
    // and not the distance from an older position.
    _previousPosition = _contentStart;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !_content)
        return;
    Vector2 local;
    if (!PointInViewport(eventData, local)) return;
    // Measured from the start of the drag, not added up move by move, so clamping loses nothing:
    // with a limit of 200, a pointer 300 up holds the content at 200, and it moves down again only
    // once the pointer is back below 200.
    Vector2 position = _contentStart + (local - _pointerStart);
    // A locked axis keeps its present position, which other code may have changed during the drag.
    if (!_horizontal) position.x = _content->AnchoredPosition().x;
    if (!_vertical) position.y = _content->AnchoredPosition().y;
    position = Clamp(position);
    if (position == _content->AnchoredPosition()) return;
    _content->SetAnchoredPosition(position);
    onValueChanged.Invoke(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!_content) return;
    const float deltaTime = Time::UnscaledDeltaTime();
    // Also protects the division by deltaTime below.
    if (deltaTime <= 0) return;
    const Vector2 position = _content->AnchoredPosition();
    if (_dragging) {
        // The velocity follows the drag smoothly, so that a release glides at the speed of the last moves.
        if (_inertia) {
            const Vector2 dragVelocity = (position - _previousPosition) / deltaTime;
            // At 60 frames a second the weight is 1/6: from rest, a steady drag at 1200 units per
            // second gives 200 after one frame and about 367 after two. Holding the pointer still
            // feeds in zeros, so a pause before the release weakens the glide.
            _velocity = Vector2::Lerp(_velocity, dragVelocity, deltaTime * 10);
        }
        // Updated without inertia too, so that switching it on during a drag measures one frame
        // only.
        _previousPosition = position;
        return;
    }
    if (_velocity == Vector2{}) return;
    if (!_inertia) {
        _velocity = {};
        return;
    }
    // The power makes the slowdown independent of the frame rate: two frames of 1/60 s keep as
    // much speed as one of 1/30 s.
    const float keep = std::pow(_decelerationRate, deltaTime);
    Vector2 wanted = position;
    for (int axis = 0; axis < 2; ++axis) {
        const bool moves = axis == 0 ? _horizontal : _vertical;
        _velocity[axis] *= keep;
        // Repeated scaling only approaches zero; the cut-off makes it exactly zero, which the
        // early return above tests for.
        if (!moves || std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
        wanted[axis] += _velocity[axis] * deltaTime;
    }
    const Vector2 placed = Clamp(wanted);
    // An edge ends the glide along its axis.
    for (int axis = 0; axis < 2; ++axis)
        if (placed[axis] != wanted[axis]) _velocity[axis] = 0;
    if (placed == position) return;
    _content->SetAnchoredPosition(placed);
    _previousPosition = placed;
    onValueChanged.Invoke(placed);
}

// Shifts the content's current bounds by the proposed move, so a position can be tested without
// being applied. Without a viewport or content the position passes unchanged.
Vector2 ScrollRect::Clamp(Vector2 anchored) const {
    RectTransform* viewport = Viewport();
    RectTransform* content = _content.Get();
    if (_movementType == MovementType::Unrestricted || !viewport || !content) return anchored;
    // The content's bounds in the viewport's space at the wanted position.
    Vector2 shift = anchored - content->AnchoredPosition();
    // Inverted extremes, so the first corner replaces both.
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const Vector3& corner : content->WorldCorners()) {
        Vector3 p = viewport->GetTransform().InverseTransformPoint(corner);
        min = Vector2::Min(min, {p.x, p.y});
        max = Vector2::Max(max, {p.x, p.y});
    }
    min += shift;
    max += shift;
    Rect view = viewport->GetRect();
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !_horizontal) || (axis == 1 && !_vertical)) continue;
        float viewMin = axis == 0 ? view.xMin() : view.yMin();
        float viewMax = axis == 0 ? view.xMax() : view.yMax();
        // Content smaller than the view counts as view-sized, grown about its pivot.
        float excess = (viewMax - viewMin) - (max[axis] - min[axis]);
        float lo = min[axis], hi = max[axis];
        // An 80-high content in a 200-high view has an excess of 120. Pivot 0.5 adds 60 at each
        // end and holds the content centred; pivot 1 adds all of it below and holds the content at
        // the top.
        if (excess > 0) {
            lo -= excess * pivot[axis];
            hi += excess * (1 - pivot[axis]);
        }
        // A 600-high content centred on a view from -100 to 100 spans -300 to 300. A wanted y of
        // 360 makes that 60 to 660, so 160 is taken off and y becomes 200.
        if (lo > viewMin)
            anchored[axis] -= lo - viewMin;
        else if (hi < viewMax)
            anchored[axis] += viewMax - hi;
    }
    return anchored;
}

}  // namespace wf

WF_COMPONENT(wf::ScrollRect, "ScrollRect");
