/*
 * Runs three independent effects: a fade, a bob and a fit to width. The fade lives in a routine
 * reached through one handle, so starting, stopping and disabling all go through that handle. The
 * other two work from Update, one advancing its own progress and the other comparing widths with
 * those of its last layout.
 */
#include "ui/effects/UIEffects.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf::ui {

// ---- UIBaid ----

void UIBaid::Start() {
    TryStopRoutine();
    SetGroupAlpha(0);
}

void UIBaid::OnDisable() {
    TryStopRoutine();
}

void UIBaid::TryStopRoutine() {
    if (_fx.IsRunning()) StopRoutine(_fx);
    _fx = RoutineHandle();
}

void UIBaid::SetGroupAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void UIBaid::DoPlay(float duration) {
    // Two fades at once would write the same alpha, so the earlier one is stopped first.
    TryStopRoutine();
    _fx = StartRoutine(Fade(duration));
}

Routine UIBaid::Fade(float duration) {
    float timer = 0;
    SetGroupAlpha(0);
    // A duration of 0 or less skips the loop and so never reaches the division.
    while (duration > timer && duration > 0) {
        timer += Time::DeltaTime();
        // The timer can overshoot on the last step: 1.01 s of a 1 s fade is clamped to the curve's
        // end at 1.
        SetGroupAlpha(_fadeCurve.Evaluate(std::clamp(timer / duration, 0.0f, 1.0f)));
        co_await NextFrame{};
    }
    SetGroupAlpha(0);
}

// ---- VerticalBounceAnimator ----

void VerticalBounceAnimator::Update() {
    // The reset takes a frame of its own, with the position left where the last step put it.
    if (_progress >= 1) {
        _progress = 0;
        return;
    }
    // A _time of 0 or less completes the pass in a single step.
    _progress += _time > 0 ? Time::DeltaTime() / _time : 1.0f;
    Transform& transform = GetTransform();
    Vector3 position = transform.LocalPosition();
    position.y = _curve.Evaluate(_progress) * _height;
    transform.SetLocalPosition(position);
}

// ---- UIScaleFitter ----

RectTransform& UIScaleFitter::Self() {
    if (!_rectTransform) _rectTransform.Reset(&wf::GetRectTransform(GetGameObject()));
    return *_rectTransform;
}

RectTransform* UIScaleFitter::TargetArea() const {
    if (_targetArea) return _targetArea.Get();
    Transform* parent = GetTransform().Parent();
    return parent ? &wf::GetRectTransform(parent->GetGameObject()) : nullptr;
}

void UIScaleFitter::UpdateLayout() {
    RectTransform* target = TargetArea();
    if (!target) return;
    const float selfWidth = Self().GetRect().width;
    const float targetWidth = target->GetRect().width;
    const float scale = selfWidth > 0 ? targetWidth / selfWidth : 1.0f;
    GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    // Rect widths are local, so the scale just set does not alter them and the next Update finds
    // no difference.
    _lastSelfWidth = selfWidth;
    _lastTargetWidth = targetWidth;
}

void UIScaleFitter::Update() {
    RectTransform* target = TargetArea();
    if (!target) return;
    if (Self().GetRect().width != _lastSelfWidth || target->GetRect().width != _lastTargetWidth)
        UpdateLayout();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIBaid, "UIBaid");
WF_COMPONENT(wf::ui::VerticalBounceAnimator, "VerticalBounceAnimator");
WF_COMPONENT(wf::ui::UIScaleFitter, "UIScaleFitter");
