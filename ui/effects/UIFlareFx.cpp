/*
 * Runs an endless sweep as a coroutine that positions the flare, starts the tweens and then sleeps
 * through their length and the rest after it. PlayFx, StopFx and disabling go through ReleaseFx,
 * which ends the routine, kills the tweens and puts the flare back. The _running flag records that
 * the flare is wanted, apart from whether a routine exists, and it decides whether enabling
 * resumes the loop.
 */
#include "ui/effects/UIFlareFx.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

void UIFlareFx::Setup(RectTransform* target, RectTransform* flare, Image* image) {
    _targetTransform.Reset(target);
    _flareTransform.Reset(flare);
    _image.Reset(image);
}

void UIFlareFx::SetFlareAlpha(float alpha) {
    if (!_image) return;
    Color color = _image->GetColor();
    color.a = alpha;
    _image->SetColor(color);
}

void UIFlareFx::ResetFx() {
    if (!_targetTransform) return;
    if (RectTransform* flare = _flareTransform.Get()) {
        const float left = _targetTransform->rect().xMin();
        const float width = flare->rect().width;
        Vector2 position = flare->AnchoredPosition();
        // Puts the flare's right edge on the target's left edge: with a left of -100, a pivot of
        // 0.5 and a width of 40 this gives -120.
        position.x = left - (1 - flare->Pivot().x) * width;
        flare->SetAnchoredPosition(position);
    }
    GetTransform().SetLocalScale(Vector3::one);
    SetFlareAlpha(0);
}

void UIFlareFx::ReleaseFx() {
    if (_effectRoutine.IsRunning()) StopRoutine(_effectRoutine);
    _effectRoutine = RoutineHandle();
    // The slide and the bounce both carry this object as id, so one call ends them. It must come
    // before ResetFx, or a live tween would move the flare again.
    Tweening::Kill(this);
    ResetFx();
}

void UIFlareFx::ResumeFx(float preDelay) {
    if (!_targetTransform) return;
    _effectRoutine = StartRoutine(Sweep(preDelay));
}

void UIFlareFx::PlayFx(float preDelay) {
    ReleaseFx();
    ResumeFx(preDelay < 0 ? _autoplayPredelay : preDelay);
    _running = true;
}

void UIFlareFx::StopFx() {
    ReleaseFx();
    _running = false;
}

void UIFlareFx::OnEnable() {
    if (!_image) _image.Reset(GetGameObject().GetComponent<Image>());
    SetFlareAlpha(0);
    if (_running) {
        ResumeFx(0);
    } else if (_autoplayEnabled) {
        ReleaseFx();
        ResumeFx(_autoplayPredelay);
        _running = true;
    }
}

void UIFlareFx::OnDisable() {
    // _running stays, so that the flare comes back when the object is enabled again.
    ReleaseFx();
}

Routine UIFlareFx::Sweep(float preDelay) {
    if (preDelay > 0) co_await WaitForSecondsRealtime{preDelay};
    while (true) {
        ResetFx();
        SetFlareAlpha(_alpha);
        if (RectTransform* flare = _flareTransform.Get()) {
            const float right = _targetTransform->rect().xMax() + flare->Pivot().x * flare->rect().width;
            // The tween callbacks hold a checked reference, so a flare destroyed in mid-sweep is
            // skipped rather than dereferenced.
            Ref<RectTransform> flareRef(flare);
            Tweening::To([flareRef] { return flareRef ? flareRef->AnchoredPosition() : Vector2{}; },
                         [flareRef](Vector2 p) {
                             if (flareRef) flareRef->SetAnchoredPosition(p);
                         },
                         Vector2{right, flare->AnchoredPosition().y}, _duration)
                .SetUpdate(true)
                .SetId(this);
        }
        Transform& target = _targetTransform->GetTransform();
        target.SetLocalScale(Vector3::one);
        Tweening::CreateSequence()
            .Append(DOScale(target, _maxScale, _duration / 2).SetEase(Ease::InQuad))
            .Append(DOScale(target, 1.0f, _duration / 2).SetEase(Ease::OutBack))
            .SetUpdate(true)
            .SetId(this);
        // The tweens run on unscaled time too (SetUpdate), so they end together with this wait
        // even when the game is paused or slowed.
        co_await WaitForSecondsRealtime{_duration};
        SetFlareAlpha(0);
        co_await WaitForSecondsRealtime{_delay};
    }
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIFlareFx, "UIFlareFx");
