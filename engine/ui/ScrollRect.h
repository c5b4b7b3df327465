#pragma once
// A scroll view: a content rectangle moved inside a viewport (the view's own rectangle when none is
// given) by dragging it along the enabled axes. Unrestricted content moves freely; clamped and elastic
// content stop where an edge of the content would come inside the viewport (headless, there is no
// elastic pull-back: elastic counts as clamped). A drag gives the content a velocity (units per second,
// followed while dragging); with inertia the content glides on after the release, slowing down by the
// deceleration rate per second of real time, and stops at an edge or once slower than 1 unit per second.
// StopMovement ends a glide at once. Code moves the content through its anchored position like any
// rectangle.

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventSystem.h"

namespace wf {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content.Reset(content); }
    // The viewport given, else the view's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport.Reset(viewport); }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }

    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // The part of the speed kept after one second of gliding (0 stops at once, 1 never slows down).
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float value) { _decelerationRate = value; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    // Stops the content where it is: the velocity becomes zero.
    void StopMovement() { _velocity = {}; }

    // Raised with the content's anchored position after a drag or a glide moved it.
    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    bool PointInViewport(const PointerEventData& eventData, Vector2& local) const;
    // The anchored position after the content's bounds are kept over the viewport.
    Vector2 Clamp(Vector2 anchored) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _previousPosition;
    Vector2 _pointerStart;
    Vector2 _contentStart;

public:
    WF_SERIALIZABLE(ScrollRect, WF_MEMBER("m_Content", _content), WF_MEMBER("m_Viewport", _viewport),
                    WF_MEMBER("m_Horizontal", _horizontal), WF_MEMBER("m_Vertical", _vertical),
                    WF_MEMBER("m_MovementType", _movementType), WF_MEMBER("m_Inertia", _inertia),
                    WF_MEMBER("m_DecelerationRate", _decelerationRate))
};

}  // namespace wf
