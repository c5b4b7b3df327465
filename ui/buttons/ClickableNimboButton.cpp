/*
 * Swaps the rect's height around the base button's press and release. Awake must run first,
 * because it stores the rect and the height that SetHeight and the release rely on.
 */
#include "ui/buttons/ClickableNimboButton.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void ClickableNimboButton::Reset() {
    NimboButton::Reset();
    // A rect 100 high at reset gets a pressed height of 85.
    if (auto* rect = GetComponent<RectTransform>()) _pressedHeight = rect->rect().height - kPressedHeightDrop;
}

void ClickableNimboButton::Awake() {
    NimboButton::Awake();
    _transform.Reset(GetComponent<RectTransform>());
    if (RectTransform* rect = _transform.Get()) _initHeight = rect->rect().height;
}

void ClickableNimboButton::SetHeight(float height) {
    if (RectTransform* rect = _transform.Get())
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void ClickableNimboButton::OnPointerDown(PointerEventData& eventData) {
    if (!Interactable()) return;
    // The height changes before the base call, so PressedDown handlers run after the resize.
    SetHeight(_pressedHeight);
    NimboButton::OnPointerDown(eventData);
}

void ClickableNimboButton::OnPointerUp(PointerEventData& eventData) {
    if (!Interactable()) return;
    SetHeight(_initHeight);
    NimboButton::OnPointerUp(eventData);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ClickableNimboButton, "ClickableNimboButton");
