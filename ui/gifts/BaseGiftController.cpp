/*
 * Holds the progress value and runs the animations that both gift presentations share. Progress,
 * set directly or by a tween, goes through SetProgress, which updates the text and then calls the
 * presentation's hook. Tweens carry the controller as their id so that OnDestroy can stop them
 * together.
 */
#include "ui/gifts/BaseGiftController.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

namespace {
constexpr float kCompletePause = 0.3f;
}

void BaseGiftController::SetTexts(Text* caption, Text* progressView) {
    _caption.Reset(caption);
    _progressView.Reset(progressView);
}

void BaseGiftController::SetProgress(float value) {
    _progress = value;
    // Not clamped here: 1.5 shows "150%". The animated path clamps its target beforehand.
    if (_progressView) _progressView->SetText(std::to_string(static_cast<int>(value * 100)) + "%");
    OnProgressChanged(value);
}

void BaseGiftController::SetProgressWithAnimation(float giftProgress, float delay, float duration,
                                                  std::function<void()> callback) {
    const bool complete = giftProgress >= 1;
    giftProgress = std::clamp(giftProgress, 0.0f, 1.0f);
    Sequence sequence = Tweening::CreateSequence();
    if (delay > 0) sequence.AppendInterval(delay);
    sequence.Append(Tweening::To([this] { return _progress; }, [this](float v) { SetProgress(v); },
                                 giftProgress, duration));
    if (complete) sequence.AppendCallback([this] { ShowCompleteFx(); });
    // Added whether or not the gift is complete. With a delay of 0.5 s and a duration of 1 s the
    // sequence lasts 1.8 s, and the callback comes at its end.
    sequence.AppendInterval(kCompletePause);
    if (callback) sequence.AppendCallback(std::move(callback));
    sequence.SetEase(Ease::OutQuad).SetUpdate(true).SetId(this);
}

void BaseGiftController::ShowGiftTitle(const std::string& title) {
    Text* caption = _caption.Get();
    if (!caption) return;
    Ref<Text> ref(caption);
    auto getColor = [ref] { return ref ? ref->GetColor() : Color::white; };
    auto setColor = [ref](Color c) {
        if (ref) ref->SetColor(c);
    };
    Tweening::CreateSequence()
        .Append(Tweening::ToAlpha(getColor, setColor, 0, 0.1f))
        .AppendCallback([ref, title] {
            if (ref) ref->SetText(title);
        })
        .Append(Tweening::ToAlpha(getColor, setColor, 1, 0.3f))
        .SetUpdate(true)
        .SetId(this);
    Transform& transform = caption->GetTransform();
    // Runs beside the fade. The 0.1 s wait matches the fade-out, so the jump to 0.8 happens while
    // the caption is invisible.
    Tweening::CreateSequence()
        .AppendInterval(0.1f)
        .AppendCallback([ref] {
            if (ref) ref->GetTransform().SetLocalScale(Vector3::one * 0.8f);
        })
        .Append(DOScale(transform, 1.0f, 0.4f).SetEase(Ease::OutBack))
        .SetUpdate(true)
        .SetId(this);
}

Routine BaseGiftController::RotateFxRoutine(Ref<GameObject> target) {
    while (target) {
        co_await NextFrame{};
        // The target may have gone during the wait, after the loop condition was checked.
        if (!target) break;
        Transform& transform = target->GetTransform();
        // Multiplying on the right turns about the object's own axis. At speed 45, a frame of 0.02
        // s adds an angle of 0.9.
        transform.SetLocalRotation(
            transform.LocalRotation() *
            Quaternion::AngleAxis(_rotationAngularSpeed * Time::UnscaledDeltaTime(), _rotationAxis));
    }
}

void BaseGiftController::OnDestroy() {
    // The progress tween captures a bare this, so it must not outlive the controller.
    Tweening::Kill(this);
}

}  // namespace wf::ui
