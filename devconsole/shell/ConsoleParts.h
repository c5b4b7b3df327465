#pragma once
// Parts several console features share: the toggle buttons of the dashboard's toolbar and the drag
// behaviour of the items on the overlay layer (the frame-rate meter, the overlay button).

#include <memory>
#include <string>

#include "devconsole/shell/ConsoleWidgets.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::devconsole {

// A toggle on the dashboard's toolbar: a top text (its label), a bottom text (a count) and an icon (the
// template's icon image shows the picture, and only while there is one); its background shows colorOn
// or colorOff. A click flips it and raises ValueChanged; code sets it silently.
class ToolbarToggleButton : public Component, public IConsoleDashboardWidget, public IPointerClickHandler {
public:
    wf::RectTransform* RectTransform() const override { return GetComponent<wf::RectTransform>(); }
    bool Visible() const override { return GetGameObject().ActiveSelf(); }
    void SetVisible(bool visible) override { GetGameObject().SetActive(visible); }

    bool Value() const { return _value; }
    // Nothing when unchanged; raises ValueChanged only with raiseEvent.
    void SetValue(bool value, bool raiseEvent);
    ToolbarToggleButton& SetValue(bool value) {
        SetValue(value, false);
        return *this;
    }
    const std::string& TopText() const { return _topText; }
    ToolbarToggleButton& SetTopText(std::string text);
    const std::string& BottomText() const { return _bottomText; }
    ToolbarToggleButton& SetBottomText(std::string text);
    // Whether a text shows: exactly when it is not empty.
    bool TopTextShown() const { return !_topText.empty(); }
    bool BottomTextShown() const { return !_bottomText.empty(); }
    const std::shared_ptr<Sprite>& Icon() const { return _icon; }
    ToolbarToggleButton& SetIcon(std::shared_ptr<Sprite> icon);
    bool IconShown() const { return _icon != nullptr; }
    Image* IconImage() const { return _iconImage.Get(); }
    Color BackgroundColor() const { return _value ? _colorOn : _colorOff; }

    // The user's click: flips the value with the event.
    void Click() { SetValue(!_value, true); }
    void OnPointerClick(PointerEventData& eventData) override;

    Event<ToolbarToggleButton&> ValueChanged;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _value = false;
    std::string _topText;
    std::string _bottomText;
    std::shared_ptr<Sprite> _icon;
    Ref<Image> _iconImage;
    Color _colorOn{0.25f, 0.6f, 0.25f, 1};
    Color _colorOff{0.25f, 0.25f, 0.25f, 1};

    WF_SERIALIZABLE(ToolbarToggleButton, WF_FIELD(_iconImage), WF_FIELD(_colorOn), WF_FIELD(_colorOff))
};

// A rectangle the user drags around inside its parent; it never leaves the parent's rectangle.
class UiMovableObject : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    wf::RectTransform* Rect() const;
    Vector2 Position() const;
    // Sets the anchored position, then clamps the rectangle into its parent.
    void SetPosition(Vector2 position);
    // position is an offset from anchor, a point of the parent in normalised coordinates ((0, 0) its
    // bottom-left, (1, 1) its top-right); for an item anchored at the parent's centre.
    void SetPosition(Vector2 position, Vector2 anchor);
    // Keeps the item where it is while anchoring it at the parent's centre, then clamps.
    void ResetTransformAnchors();
    // Moves the anchored position so the item's bounds lie inside the parent's (both corrections when the
    // item is larger than its parent).
    void Clamp();

    bool IsDragging() const { return _isDragging; }
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    Event<UiMovableObject&> EndDrag;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool PointInParent(const PointerEventData& eventData, Vector2& point) const;

    Vector2 _offset;
    bool _isDragging = false;
};

// The content of a console scroll view: along each axis the layout sizes, it collapses that axis of its
// anchors and takes its preferred size there; then neither side is smaller than the viewport, so short
// content still fills the view (and takes its drags) while long content scrolls.
class ScrollContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    wf::RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(wf::RectTransform* viewport);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Fit(int axis);
    void SetDirty();

    Ref<wf::RectTransform> _viewport;

    WF_SERIALIZABLE(ScrollContentSizeFitter, WF_FIELD(_viewport))
};

// Raises Changed whenever the size of its rectangle changes (the log page's records grow).
class DimensionsChangeHandler : public UIBehaviour {
public:
    void OnRectTransformDimensionsChange() override { Changed.Invoke(); }
    Event<> Changed;
};

}  // namespace wf::devconsole
