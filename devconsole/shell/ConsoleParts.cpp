/*
 * Gives the console's shared parts their behaviour: a toggle that reports changes, scroll content
 * that sizes itself, and an item dragged within its parent. The toggle's clicks and setters meet
 * in SetValue, which decides whether the event is raised. The fitter works inside layout passes,
 * and a new viewport, activation or resize asks for another pass. A drag stores the distance
 * between item and pointer at its start, moves the item through SetPosition, which clamps it, and
 * reports at its end.
 */
#include "devconsole/shell/ConsoleParts.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransformUtility.h"

namespace wf::devconsole {

void ToolbarToggleButton::SetValue(bool value, bool raiseEvent) {
    // Stopping here on an equal value also ends the chain when a handler sets the same value
    // again. The new value is stored before the event, so handlers read the current state.
    if (_value == value) return;
    _value = value;
    if (raiseEvent) ValueChanged.Invoke(*this);
}

ToolbarToggleButton& ToolbarToggleButton::SetTopText(std::string text) {
    _topText = std::move(text);
    return *this;
}

ToolbarToggleButton& ToolbarToggleButton::SetBottomText(std::string text) {
    _bottomText = std::move(text);
    return *this;
}

ToolbarToggleButton& ToolbarToggleButton::SetIcon(std::shared_ptr<Sprite> icon) {
    _icon = std::move(icon);
    // A toggle built without the template has no image; it still keeps the sprite, so IconShown
    // answers correctly. With an image, a null sprite clears the picture and hides its object.
    if (_iconImage) {
        _iconImage->SetSprite(_icon);
        _iconImage->GetGameObject().SetActive(_icon != nullptr);
    }
    return *this;
}

void ToolbarToggleButton::OnPointerClick(PointerEventData& eventData) {
    eventData.Use();
    Click();
}

void ScrollContentSizeFitter::SetViewport(wf::RectTransform* viewport) {
    _viewport.Reset(viewport);
    // The viewport sets the minimum size, so changing it calls for a new layout.
    SetDirty();
}

void ScrollContentSizeFitter::Fit(int axis) {
    wf::RectTransform* rect = FindRectTransform(GetGameObject());
    if (!rect) return;
    Vector2 max = rect->AnchorMax();
    const Vector2 min = rect->AnchorMin();
    if (axis == 0) {
        // Equal anchors on this axis keep the size from following the parent's: anchors of 0 to 1
        // become 0 to 0. The other axis is left as it was.
        max.x = min.x;
    } else {
        max.y = min.y;
    }
    rect->SetAnchorMax(max);
    const auto along = axis == 0 ? wf::RectTransform::Axis::Horizontal : wf::RectTransform::Axis::Vertical;
    rect->SetSizeWithCurrentAnchors(along, LayoutUtility::GetPreferredSize(*rect, axis));
    if (!_viewport) return;
    // Never smaller than the view: both sides, whichever axis is being laid out.
    const Vector2 view = _viewport->Size();
    // Read after the preferred size is applied, so the view's size acts as a minimum. In a view
    // 500 high, a preferred height of 300 becomes 500 and one of 800 stays.
    const Vector2 size = rect->Size();
    if (size.x < view.x) rect->SetSizeWithCurrentAnchors(wf::RectTransform::Axis::Horizontal, view.x);
    if (size.y < view.y) rect->SetSizeWithCurrentAnchors(wf::RectTransform::Axis::Vertical, view.y);
}

void ScrollContentSizeFitter::SetDirty() {
    // There is nothing to mark for a component without an object.
    if (!gameObject()) return;
    if (wf::RectTransform* rect = FindRectTransform(GetGameObject()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

wf::RectTransform* UiMovableObject::Rect() const {
    return GetComponent<wf::RectTransform>();
}

Vector2 UiMovableObject::Position() const {
    wf::RectTransform* rect = Rect();
    return rect ? rect->AnchoredPosition() : Vector2{};
}

void UiMovableObject::SetPosition(Vector2 position) {
    wf::RectTransform* rect = Rect();
    if (!rect) return;
    rect->SetAnchoredPosition(position);
    Clamp();
}

void UiMovableObject::SetPosition(Vector2 position, Vector2 anchor) {
    wf::RectTransform* rect = Rect();
    wf::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    const Vector2 size = parent ? parent->Size() : Vector2{};
    // Turns the offset from the anchor into one from the parent's centre. In a parent of 1000 ×
    // 600, position (-100, 100) at anchor (1, 0) gives (-100, 100) + (0.5, -0.5) * (1000, 600) =
    // (400, -200). Without a parent the size is zero and the anchor has no effect.
    SetPosition(position + (anchor - Vector2{0.5f, 0.5f}) * size);
}

void UiMovableObject::ResetTransformAnchors() {
    wf::RectTransform* rect = Rect();
    if (!rect) return;
    wf::RectTransform* parent = rect->ParentRect();
    // Taken before the anchors change, because the anchored position is measured from them and the
    // place has to be carried over.
    const Vector3 local = GetTransform().LocalPosition();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const Vector2 centre = parent ? parent->rect().center() : Vector2{};
    rect->SetAnchoredPosition(Vector2{local.x, local.y} - centre);
    Clamp();
}

void UiMovableObject::Clamp() {
    wf::RectTransform* rect = Rect();
    wf::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    // The item's edges are worked out in the parent's local space, the same space as the parent's
    // own rectangle, so the result does not depend on the item's anchors.
    const Vector3 local = GetTransform().LocalPosition();
    const wf::Rect own = rect->rect();
    const float left = local.x + own.xMin(), right = local.x + own.xMax();
    const float bottom = local.y + own.yMin(), top = local.y + own.yMax();
    const wf::Rect bounds = parent->rect();
    Vector2 correction;
    // A right edge at 530 against a bound of 500 gives a correction of -30.
    if (right > bounds.xMax()) correction.x += bounds.xMax() - right;
    if (left < bounds.xMin()) correction.x += bounds.xMin() - left;
    if (top > bounds.yMax()) correction.y += bounds.yMax() - top;
    if (bottom < bounds.yMin()) correction.y += bounds.yMin() - bottom;
    if (correction.x != 0 || correction.y != 0)
        rect->SetAnchoredPosition(rect->AnchoredPosition() + correction);
}

// On false, point is left untouched: there is no parent, or the screen position could not be
// mapped onto it.
bool UiMovableObject::PointInParent(const PointerEventData& eventData, Vector2& point) const {
    wf::RectTransform* rect = Rect();
    wf::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eventData.position, nullptr,
                                                                  local))
        return false;
    // The anchored position of a centred item is measured from the parent's centre.
    point = local - parent->rect().center();
    return true;
}

void UiMovableObject::OnBeginDrag(PointerEventData& eventData) {
    _isDragging = true;
    Vector2 point;
    // An item at (100, 50) pressed at (110, 45) stores (-10, 5), so it does not jump to the
    // pointer.
    _offset = PointInParent(eventData, point) ? Position() - point : Vector2{};
    eventData.Use();
}

void UiMovableObject::OnDrag(PointerEventData& eventData) {
    Vector2 point;
    // The offset stays fixed during the drag, so an item held back at an edge follows again once
    // the pointer returns to the spot where it was gripped.
    if (PointInParent(eventData, point)) SetPosition(point + _offset);
    eventData.Use();
}

void UiMovableObject::OnEndDrag(PointerEventData& eventData) {
    // Cleared before EndDrag is raised, so its handlers see the drag as finished.
    _isDragging = false;
    eventData.Use();
    EndDrag.Invoke(*this);
}

}  // namespace wf::devconsole

// The registered names are plain strings, so renaming a class does not change the name it is
// registered under.
WF_COMPONENT(wf::devconsole::ToolbarToggleButton, "ToolbarToggleButton");
WF_COMPONENT(wf::devconsole::UiMovableObject, "UiMovableObject");
WF_COMPONENT(wf::devconsole::DimensionsChangeHandler, "DimensionsChangeHandler");
WF_COMPONENT(wf::devconsole::ScrollContentSizeFitter, "ScrollContentSizeFitter");
