/*
 * Turns a whole value and a target into a fill amount and a counter text, each with its own tween.
 * UpdateValue is the usual way in: it decides on the bounce, stores the value, then moves the
 * counter and the fill. Initialize goes the same way without animation and is the one place that
 * sets the target, so it comes before the first update. Starting a move kills the previous one of
 * its kind, and the tween callbacks hold a Ref to the bar that they test before use.
 */
#include "ui/progress/UIProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::ui {

// The casts avoid integer division, which would turn 3 / 10 into 0. The result is not clamped: 12
// of 10 gives 1.2.
float UIProgressBar::FillFor(int value) const {
    if (_targetValue <= 0) return 1;
    return float(value) / float(_targetValue);
}

void UIProgressBar::Setup(RectTransform* progressRoot, Image* progressImage, Text* counter,
                          CanvasGroup* canvas) {
    _progressRoot.Reset(progressRoot);
    _progressImage.Reset(progressImage);
    _xpCounter.Reset(counter);
    _canvas.Reset(canvas);
}

// The value is stored before UpdateValue runs, so the comparison there sees no growth and the bar
// does not bounce. The target must be in place first too, as both the fill and the text are worked
// out from it.
void UIProgressBar::Initialize(int currentValue, int targetValue) {
    if (_xpCounter) _xpCounter->GetGameObject().SetActive(_showCounter);
    _currentValue = currentValue;
    _targetValue = targetValue;
    _progress = FillFor(currentValue);
    UpdateValue(currentValue, false);
}

void UIProgressBar::UpdateValue(int value, bool animated) {
    // Compared before the new value is stored, as afterwards growth could no longer be seen. The
    // counter update below reads the stored value.
    if (_currentValue < value) PlayBarBounce();
    _currentValue = value;
    UpdateTextProgress(animated);
    _progress = FillFor(value);
    UpdateProgress(_progress, animated);
}

void UIProgressBar::UpdateProgress(float fillProgress, bool animated) {
    _progressTween.Kill();
    if (!animated) {
        SetProgress(fillProgress);
        return;
    }
    Ref<UIProgressBar> self(this);
    // The getter reads the fill as it stands, so a move that interrupts another goes on from the
    // visible position instead of jumping.
    _progressTween = Tweening::ToValue([self] { return self ? self->Progress() : 0.0f; },
                                       [self](float value) {
                                           if (self) self->SetProgress(value);
                                       },
                                       fillProgress, kMoveTime)
                         .SetId(this)
                         .OnComplete([self, fillProgress] {
                             if (self) self->SetProgress(fillProgress);
                         });
}

void UIProgressBar::UpdateTextProgress(bool animated) {
    _textProgressTween.Kill();
    // Copied so that this move keeps its own end value when _currentValue changes later.
    const int value = _currentValue;
    if (!animated) {
        SetTextProgress(value);
        return;
    }
    Ref<UIProgressBar> self(this);
    _textProgressTween = Tweening::ToValue([self] { return self ? self->TextProgress() : 0; },
                                           [self](int shown) {
                                               if (self) self->SetTextProgress(shown);
                                           },
                                           value, kMoveTime)
                             .SetId(this)
                             .OnComplete([self, value] {
                                 if (self) self->SetTextProgress(value);
                             });
}

float UIProgressBar::Progress() const {
    return _progressImage ? _progressImage->FillAmount() : 0.0f;
}

void UIProgressBar::SetProgress(float value) {
    if (_progressImage) _progressImage->SetFillAmount(value);
}

void UIProgressBar::SetTextProgress(int value) {
    // Keeps the full count and limits only the text: at 12 of 10 this holds 12 while the counter
    // reads "10 / 10". The next move therefore starts from the real count.
    _currentXPText = value;
    if (_showCounter && _xpCounter)
        _xpCounter->SetText(std::to_string(std::min(value, _targetValue)) + " / " +
                            std::to_string(_targetValue));
}

void UIProgressBar::PlayBarBounce() {
    if (!_progressRoot) return;
    Transform& root = _progressRoot->GetTransform();
    // A bounce cut short can leave the root at an odd scale, so the scale is put back to 1 before
    // the next one starts. The kill goes by the root's transform, separate from the bar's own id.
    Tweening::Kill(&root);
    root.SetLocalScale(Vector3(1, 1, 1));
    UIAnimationExtensions::LightBounce(root, 2, 1.1f, 0.95f, 0, 0.05f);
}

void UIProgressBar::OnDestroy() {
    _progressTween.Kill();
    _textProgressTween.Kill();
    Tweening::Kill(this);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIProgressBar, "UIProgressBar");
