/*
 * Start records the side's resting offsets and the height by which the top stands above it; a
 * press lowers the upper edges by that height and a release puts the recorded values back. Both
 * compute from the recorded values and not from current ones, so repeated presses don't drift.
 */
#include "ui/buttons/SmartNimboButton.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::ui {

void SmartNimboButton::SetParts(RectTransform* background, RectTransform* side, RectTransform* top,
                                RectTransform* overlay) {
    _background.Reset(background);
    _side.Reset(side);
    _top.Reset(top);
    _overlay.Reset(overlay);
}

void SmartNimboButton::Start() {
    NimboButton::Start();
    RectTransform* side = _side.Get();
    RectTransform* top = _top.Get();
    // A missing background is only reported; a missing side or top also ends the measuring.
    if (!_background || !side || !top) Debug::LogError(Format(kMissingPartsError, GetGameObject().Name()));
    if (!side || !top) return;
    _offsetMax = side->OffsetMax();
    _offsetMin = side->OffsetMin();
    _delta = top->OffsetMin().y - side->OffsetMin().y;
}

void SmartNimboButton::OnPointerDown(PointerEventData& eventData) {
    if (!Interactable()) return;
    if (RectTransform* background = _background.Get()) background->SetOffsetMax(Vector2(0, -_delta));
    if (RectTransform* overlay = _overlay.Get()) overlay->SetOffsetMax(Vector2(0, -_delta));
    const Vector2 sideMax(_offsetMax.x, _offsetMax.y - _delta);
    if (RectTransform* side = _side.Get()) side->SetOffsetMax(sideMax);
    if (RectTransform* top = _top.Get()) {
        // The top takes the side's lower edge and the same lowered upper edge, so it covers the
        // side exactly.
        top->SetOffsetMin(_offsetMin);
        top->SetOffsetMax(sideMax);
    }
    NimboButton::OnPointerDown(eventData);
}

void SmartNimboButton::OnPointerUp(PointerEventData& eventData) {
    if (!Interactable()) return;
    // Background and overlay rest at zero by rule, not at a recorded offset.
    if (RectTransform* background = _background.Get()) background->SetOffsetMax(Vector2(0, 0));
    if (RectTransform* overlay = _overlay.Get()) overlay->SetOffsetMax(Vector2(0, 0));
    if (RectTransform* side = _side.Get()) side->SetOffsetMax(_offsetMax);
    if (RectTransform* top = _top.Get()) {
        // Rebuilds the top's resting lower edge: side 0 plus delta 10 gives 10. Its x comes from
        // the side.
        top->SetOffsetMin(Vector2(_offsetMin.x, _offsetMin.y + _delta));
        top->SetOffsetMax(_offsetMax);
    }
    NimboButton::OnPointerUp(eventData);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::SmartNimboButton, "SmartNimboButton");
