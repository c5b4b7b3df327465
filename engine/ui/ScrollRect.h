#pragma once
// A scroll view: a content rectangle moved inside a viewport (the view's own rectangle when none is
// given) by dragging it along the enabled axes. Unrestricted content moves freely; clamped and elastic
// content stop where an edge of the content would come inside the viewport (headless, there is no
// elastic pull-back or inertia: elastic counts as clamped). Code moves the content through its
// anchored position like any rectangle.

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

    // Raised with the content's anchored position after a drag moved it.
    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool PointInViewport(const PointerEventData& eventData, Vector2& local) const;
    // The anchored position after the content's bounds are kept over the viewport.
    Vector2 Clamp(Vector2 anchored) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;

public:
    WF_SERIALIZABLE(ScrollRect, WF_MEMBER("m_Content", _content), WF_MEMBER("m_Viewport", _viewport),
                    WF_MEMBER("m_Horizontal", _horizontal), WF_MEMBER("m_Vertical", _vertical),
                    WF_MEMBER("m_MovementType", _movementType))
};

}  // namespace wf
