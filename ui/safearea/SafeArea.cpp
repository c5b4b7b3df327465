/*
 * Turns the device's safe area into offsets of a stretched panel. The lifecycle callbacks that
 * pass their trigger flag, and every size change, lead to UpdateRectTransform, which computes all
 * four insets afresh and writes only if the panel is not yet in place. Since writing changes the
 * panel's size and so calls back in, a lock flag covers the write.
 */
#include "ui/safearea/SafeArea.h"

#include "app/core/Platforms.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {

namespace {

constexpr const char* kNoCanvasMessage = "Cannot find canvas in parent.";

// A side's inset after the scale factor, less what is given back; a side without an inset stays 0.
float ScaledInset(int inset, float scale, int givenBack) {
    // The part given back is in scaled units and is subtracted after the multiplication: 90 pixels
    // at scale 2 with 40 given back leave 140. The clamp stops at the parent's edge, so 30 less 40
    // gives 0, not -10.
    float value = scale * static_cast<float>(inset);
    if (value > 0) value = Mathf::Max(0.0f, value - static_cast<float>(givenBack));
    return value;
}

// Compares squared lengths, so points closer than about 0.00001 count as equal.
bool Near(Vector2 a, Vector2 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace

bool SafeArea::Has(LayoutTrigger trigger) const {
    return (std::int32_t(_layoutTrigger) & std::int32_t(trigger)) != 0;
}

void SafeArea::GetScreenData(Vector2Int& screenSize, Rect& safeArea) {
    screenSize = Vector2Int(Screen::Width(), Screen::Height());
    safeArea = Screen::SafeArea();
}

SafeArea::Platforms SafeArea::RunningPlatform() {
    return app::PlatformsExtensions::CurrentPlatform() == app::Platforms::Ios ? Platforms::iOS
                                                                              : Platforms::Android;
}

wf::RectTransform& SafeArea::GetRectTransform() {
    if (!_rectTransform) _rectTransform = &wf::GetRectTransform(GetGameObject());
    return *_rectTransform;
}

Canvas* SafeArea::GetCanvas() {
    // Only a canvas that was found is kept; after a miss the next call searches again.
    if (!_canvas) _canvas = GetGameObject().GetComponentInParent<Canvas>();
    return _canvas.Get();
}

void SafeArea::UpdateRectTransform() {
    if (_layoutLocked || !IsActiveAndEnabled()) return;
    Canvas* canvas = GetCanvas();
    if (!canvas) {
        Debug::LogError(kNoCanvasMessage);
        return;
    }

    Vector2Int screenSize;
    Rect safeArea;
    GetScreenData(screenSize, safeArea);
    // Each edge is cut to a whole pixel before the subtraction: an upper edge of 2310.5 on a 2400
    // pixel screen becomes 2310 and gives a margin of 90.
    const int top = _ignoreTop ? 0 : screenSize.y - static_cast<int>(safeArea.yMax());
    const int right = _ignoreRight ? 0 : screenSize.x - static_cast<int>(safeArea.xMax());
    const int bottom = _ignoreBottom ? 0 : static_cast<int>(safeArea.yMin());
    const int left = _ignoreLeft ? 0 : static_cast<int>(safeArea.xMin());

    const float scale = canvas->ScaleFactor();
    const bool expands = (std::int32_t(_expandPlatforms) & std::int32_t(RunningPlatform())) != 0;
    // Replaced on each fit that gets this far, so Expand() is current even if nothing is written
    // below.
    _expand = expands ? _expandArea : RectOffset();

    const Vector2 offsetMin{ScaledInset(left, scale, _expand.left),
                            ScaledInset(bottom, scale, _expand.bottom)};
    // The upper-right offset is negated, since negative values move that corner inwards.
    const Vector2 offsetMax{-ScaledInset(right, scale, _expand.right), -ScaledInset(top, scale, _expand.top)};

    wf::RectTransform& rect = GetRectTransform();
    // This check lets several triggers follow each other at the cost of a single write.
    if (Near(rect.AnchorMin(), Vector2::zero) && Near(rect.AnchorMax(), Vector2::one) &&
        Near(rect.OffsetMin(), offsetMin) && Near(rect.OffsetMax(), offsetMax))
        return;

    // Writing the layout changes the rectangle's size, which calls back into this component.
    _layoutLocked = true;
    try {
        rect.SetAnchors(Vector2::zero, Vector2::one);
        rect.SetOffsetMin(offsetMin);
        rect.SetOffsetMax(offsetMax);
        ++_layoutWrites;
    } catch (...) {
        // Without this release, an exception during the write would block all later fits.
        _layoutLocked = false;
        throw;
    }
    _layoutLocked = false;
}

void SafeArea::Awake() {
    if (Has(LayoutTrigger::Created)) UpdateRectTransform();
}

void SafeArea::Start() {
    if (Has(LayoutTrigger::Started)) UpdateRectTransform();
}

void SafeArea::OnEnable() {
    _transformTracker.Add(GetRectTransform());
    if (Has(LayoutTrigger::Enabled)) UpdateRectTransform();
}

void SafeArea::OnDisable() {
    _transformTracker.Clear();
    // The offsets stay as last written; only a layout rebuild is requested.
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// Every size change refits, whatever the triggers say: a fit that finds the panel in place writes nothing,
// and the fit's own write is locked out.
void SafeArea::OnRectTransformDimensionsChange() {
    UpdateRectTransform();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::SafeArea, "SafeArea");
