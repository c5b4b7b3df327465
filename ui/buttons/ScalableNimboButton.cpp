/*
 * Each interactable press or release replaces the running tween with one to the new scale, then
 * hands over to the base button.
 */
#include "ui/buttons/ScalableNimboButton.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/TransformTweens.h"

namespace wf::ui {

void ScalableNimboButton::Reset() {
    NimboButton::Reset();
    _contentTransform.Reset(&GetTransform());
}

void ScalableNimboButton::OnEnable() {
    NimboButton::OnEnable();
    if (!_contentTransform) _contentTransform.Reset(&GetTransform());
}

void ScalableNimboButton::OnDestroy() {
    _tween.Kill();
    NimboButton::OnDestroy();
}

// The new tween starts at the current scale and takes the full duration: released at 0.95, the
// content still needs 0.1 s to reach 1.
void ScalableNimboButton::ScaleTo(Vector3 scale) {
    _tween.Kill();
    if (Transform* content = _contentTransform.Get())
        _tween = DOScale(*content, scale, _pressDuration).SetUpdate(true);
}

void ScalableNimboButton::OnPointerDown(PointerEventData& eventData) {
    // Checked before the base call, since the plain button sounds and vibrates even when not
    // interactable.
    if (!Interactable()) return;
    ScaleTo(Vector3(_pressScale.x, _pressScale.y, 1));
    NimboButton::OnPointerDown(eventData);
}

void ScalableNimboButton::OnPointerUp(PointerEventData& eventData) {
    if (!Interactable()) return;
    ScaleTo(Vector3(1, 1, 1));
    NimboButton::OnPointerUp(eventData);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ScalableNimboButton, "ScalableNimboButton");
