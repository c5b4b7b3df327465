/*
 * Animates bars through a pair of fills and also drives plain percentage bars. SetValue starts
 * FillRoutine, which takes whole units off _value one cycle at a time, while Set skips the
 * animation. The numbered bar turns a count and a maximum into such a value and follows the cycles
 * through OnCyclePassed to keep its text in step. The simple bar has no routine and changes at
 * once.
 */
#include "ui/progress/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/host/AppHost.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {

// ---- ProgressBar ----

float ProgressBar::alpha() const {
    return _group ? _group->Alpha() : 1.0f;
}

void ProgressBar::SetAlpha(float value) {
    if (_group) _group->SetAlpha(value);
}

Transform* ProgressBar::transform() const {
    return &GetTransform();
}

void ProgressBar::Setup(RoundedRectFillImage* bottomFill, RoundedRectFillImage* topFill, CanvasGroup* group) {
    _bottomFill.Reset(bottomFill);
    _topFill.Reset(topFill);
    _group.Reset(group);
}

void ProgressBar::SetValue(float value) {
    if (value == _value) return;
    // Each cycle takes 1 off the value; from 2^24 on a float no longer steps by 1 exactly (2e7 - 1 == 2e7),
    // so such a value would cycle for ever.
    constexpr float kLargestSettling = 16777216.0f;
    // Refused before any state changes, so a fill already running goes on to its own target. A NaN
    // gets past the equality test above, since it equals nothing, and is caught here.
    if (!std::isfinite(value) || std::fabs(value) >= kLargestSettling) {
        Debug::LogError("Progress bar '" + GetGameObject().Name() + "' refused the value " +
                        std::to_string(value) + ": its fill would never settle.");
        return;
    }
    _oldValue = _value;
    _value = value;
    // The old routine must end before the new one starts, since both would take cycles off the
    // same _value.
    StopFillRoutine();
    app::IAppHostObject* host = _routineHost;
    if (!host)
        if (app::IAppHost* appHost = app::AppHost::Instance()) host = appHost->HostObject();
    _fillRoutine = host ? host->StartRoutine(FillRoutine()) : StartRoutine(FillRoutine());
    OnValueChanged.Invoke(value);
}

void ProgressBar::Set(float value) {
    _value = Mathf::Clamp01(value);
    _fillTween.Kill();
    _blinkTween.Kill();
    StopFillRoutine();
    ShowBoth(_value);
}

void ProgressBar::ShowBoth(float value) {
    if (_bottomFill) _bottomFill->SetFillAmount(value);
    if (_topFill) _topFill->SetFillAmount(value);
}

void ProgressBar::StopFillRoutine() {
    if (std::shared_ptr<detail::RoutineState> state = _fillRoutine.State()) RoutineScheduler::Stop(state);
    _fillRoutine = RoutineHandle();
}

Routine ProgressBar::FillRoutine() {
    const Direction direction = _oldValue < _value ? Direction::Forward : Direction::Backward;
    // A fill running the other way jumps to its end first; one running this way goes on from where it is.
    _fillTween.Kill(_fillingDirection != direction);
    // Completing the blink puts the bottom fill back to its base colour, which the loop reads
    // again below; a half-faded colour would otherwise become the new base.
    _blinkTween.Kill(true);
    _fillingDirection = direction;
    // The routine may run on another host, so the bar and its fills are tested again after a wait,
    // before a member is touched.
    Ref<ProgressBar> self(this);
    for (bool first = true;; first = false) {
        if (!self || !_bottomFill || !_topFill) co_return;
        if (_value == _oldValue) break;
        if (!first) {
            ShowBoth(direction == Direction::Forward ? 0.0f : 1.0f);
            co_await WaitForSecondsRealtime{_pauseBeforeFill};
            if (!self || !_bottomFill || !_topFill) co_return;
        }
        float end;
        // From 0.5 to 2.25: _value drops to 1.25, then 0.25, each with a run to 1, and the third
        // pass ends at 0.25 and sets _oldValue equal, which stops the loop.
        if (_value > 1) {
            _value -= 1;
            end = 1;
        } else if (_value < 0) {
            _value += 1;
            end = 0;
        } else {
            end = _value;
            _oldValue = _value;
        }
        if (!first) OnCyclePassed();
        // One fill shows the target at once and the other catches up: from 0.2 to 0.8 the bottom
        // jumps to 0.8 and the top grows to it; from 0.8 to 0.2 the top drops and the bottom
        // shrinks after it.
        RoundedRectFillImage& jumps = direction == Direction::Forward ? *_bottomFill : *_topFill;
        RoundedRectFillImage& moves = direction == Direction::Forward ? *_topFill : *_bottomFill;
        jumps.SetFillAmount(end);
        _fillTween = moves.DOFillAmount(end, _fillDuration)
                         .SetEase(_ease)
                         .SetDelay(_pauseBeforeFill)
                         .SetId(this)
                         .SetUpdate(true)
                         .OnComplete([self] {
                             if (self) self->_fillingDirection = Direction::None;
                         });
        Ref<RoundedRectFillImage> bottom(_bottomFill.Get());
        _baseColor = bottom->GetColor();
        bottom->SetColor(_blinkColor);
        _blinkTween = Tweening::ToValue([bottom] { return bottom ? bottom->GetColor() : Color(); },
                                        [bottom](Color color) {
                                            if (bottom) bottom->SetColor(color);
                                        },
                                        _baseColor, _fillDuration)
                          .SetEase(_ease)
                          .SetDelay(_pauseBeforeFill)
                          .SetId(this)
                          .SetUpdate(true);
        WaitWhile filling = _fillTween.WaitForCompletion();
        co_await std::move(filling);
    }
    _fillRoutine = RoutineHandle();
    _fillTween = Tween();
    _blinkTween = Tween();
}

void ProgressBar::OnDestroy() {
    StopFillRoutine();
    _fillTween.Kill();
}

// ---- ProgressBarNumbered ----

float ProgressBarNumbered::Fraction() const {
    if (_maxValue < 1) {
        // value / 0 is infinite (or not a number) and its cycles would never end.
        Debug::LogWarning("ProgressBarNumbered '" + GetGameObject().Name() +
                          "' needs a maximum of at least 1; it shows an empty bar.");
        return 0;
    }
    // Not clamped: 150 of 100 gives 1.5, which SetValue plays as a full bar and then half of one.
    return float(_numberedValue) / float(_maxValue);
}

void ProgressBarNumbered::UpdateText() {
    if (!_text) return;
    // std::clamp needs an upper bound not below the lower one, so a negative maximum is raised to
    // 0 here. With 150 of 100 the text reads 100/100 until the cycle passes.
    const int shown = std::clamp(_numberedValue, 0, std::max(_maxValue, 0));
    _text->SetText(std::to_string(shown) + "/" + std::to_string(_maxValue));
}

void ProgressBarNumbered::SetMaxValue(int maxValue) {
    _maxValue = maxValue;
    UpdateInternals();
}

void ProgressBarNumbered::SetNumberedValue(int value) {
    _numberedValue = value;
    UpdateInternals();
}

void ProgressBarNumbered::Set(int value) {
    _numberedValue = value;
    SetInternals();
}

void ProgressBarNumbered::Set(int value, int maxValue) {
    _numberedValue = value;
    _maxValue = maxValue;
    SetInternals();
}

void ProgressBarNumbered::UpdateInternals() {
    ProgressBar::SetValue(Fraction());
    // Needed even when SetValue returns early: a new maximum at a count of 0 keeps the fraction at
    // 0 but changes the text.
    UpdateText();
}

void ProgressBarNumbered::SetInternals() {
    // The qualified name picks the float version; this class's own Set takes a count and calls
    // back here.
    ProgressBar::Set(Fraction());
    UpdateText();
}

void ProgressBarNumbered::OnCyclePassed() {
    // Uses the same strict bounds as FillRoutine, so the maximum itself is a full bar and not a
    // wrap; 150 of 100 becomes 50.
    if (_numberedValue > _maxValue)
        _numberedValue -= _maxValue;
    else if (_numberedValue < 0)
        _numberedValue += _maxValue;
    UpdateText();
}

// ---- SimpleProgressBar ----

float SimpleProgressBar::alpha() const {
    return _group ? _group->Alpha() : 1.0f;
}

void SimpleProgressBar::SetAlpha(float value) {
    if (_group) _group->SetAlpha(value);
}

Transform* SimpleProgressBar::transform() const {
    return &GetTransform();
}

RectTransform& SimpleProgressBar::GetRectTransform() const {
    return wf::GetRectTransform(GetGameObject());
}

void SimpleProgressBar::Setup(Image* fill, Text* text, CanvasGroup* group) {
    _fill.Reset(fill);
    _text.Reset(text);
    _group.Reset(group);
}

void SimpleProgressBar::SetValue(float value) {
    _value = Mathf::Clamp01(value);
    UpdateComponents();
    OnValueChanged.Invoke(_value);
}

void SimpleProgressBar::UpdateComponents() {
    // The cast cuts the fraction off, so 0.999 reads 99% and only a full bar reads 100%.
    if (_text) _text->SetText(std::to_string(int(_value * 100)) + "%");
    if (_fill) _fill->SetFillAmount(_value);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ProgressBar, "ProgressBar");
WF_COMPONENT(wf::ui::ProgressBarNumbered, "ProgressBarNumbered");
WF_COMPONENT(wf::ui::SimpleProgressBar, "SimpleProgressBar");
