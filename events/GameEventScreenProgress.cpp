/*
 * Plays earned pass points on the strip, one level at a time. Initialize shows the points the
 * strip starts from, then AnimateProgress fills the bar towards the real total. When the gain
 * completes a level, the bar's completion callback calls AnimateLevelUp, which empties the bar,
 * pops the badge and calls AnimateProgress again with the rest. The two alternate until the
 * remaining gain fits inside a level. The bar keeps its value and maximum, and the strip keeps the
 * level shown.
 */
#include "events/GameEventScreenProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventsController.h"

namespace wf::events {

namespace {

float Fraction(int value, int maxValue) {
    // A maximum of zero gives an empty bar instead of a division by zero. Values beyond the range
    // are clamped, so 30 of 20 counts as full.
    if (maxValue <= 0) return 0;
    return std::clamp(static_cast<float>(value) / static_cast<float>(maxValue), 0.0f, 1.0f);
}

}  // namespace

// ---- bar ----

void GameEventScreenProgressBar::KillTweens() {
    _topFillTween.Kill();
    _bottomFillTween.Kill();
    _topFillTween = {};
    _bottomFillTween = {};
}

void GameEventScreenProgressBar::SetText(int value) {
    if (_text) _text->SetText(std::to_string(value) + "/" + std::to_string(_maxValue));
}

void GameEventScreenProgressBar::UpdateText() {
    SetText(std::clamp(_value, 0, std::max(_maxValue, 0)));
}

void GameEventScreenProgressBar::UpdateTextProgress(float fill) {
    // Truncating keeps the number from running ahead of the fill: at 0.5 of a maximum of 25 the
    // product is 12.5 and the text shows 12.
    const int shown = static_cast<int>(std::trunc(fill * static_cast<float>(_maxValue)));
    SetText(std::clamp(shown, 0, std::max(_maxValue, 0)));
}

void GameEventScreenProgressBar::Set(int value, int maxValue) {
    _value = value;
    _maxValue = maxValue;
    SetProgressImmediate();
}

void GameEventScreenProgressBar::SetProgressImmediate() {
    _topFillTween.Kill();
    _bottomFillTween.Kill();
    _progress = Fraction(_value, _maxValue);
    if (_bottomFill) _bottomFill->SetFillAmount(_progress);
    if (_topFill) _topFill->SetFillAmount(_progress);
    UpdateText();
}

// The bottom layer starts at once and the top one after a pause, so the gain shows between them
// for a moment. The maximum is left alone and must have been set earlier.
void GameEventScreenProgressBar::Set(int value, std::function<void()> onDone) {
    _value = value;
    _progress = Fraction(_value, _maxValue);
    KillTweens();
    if (_bottomFill)
        _bottomFillTween = _bottomFill->DOFillAmount(_progress, _fillDuration)
                               .SetEase(Ease::OutSine)
                               .SetId(TweenId(this))
                               .SetUpdate(true);
    // With no top layer there is no tween to report the end, so the callback runs here, before Set
    // returns; otherwise a level-up chain would stop.
    if (!_topFill) {
        UpdateText();
        if (onDone) onDone();
        return;
    }
    // The callbacks hold a checked reference, so a tween that fires after the bar is gone does
    // nothing.
    Ref<GameEventScreenProgressBar> self(this);
    _topFillTween = _topFill->DOFillAmount(_progress, _fillDuration)
                        .SetDelay(_pauseBeforeFill)
                        .SetEase(Ease::OutSine)
                        .SetId(TweenId(this))
                        .SetUpdate(true)
                        .OnUpdate([self] {
                            if (self && self->_topFill)
                                self->UpdateTextProgress(self->_topFill->FillAmount());
                        })
                        .OnComplete([self, onDone = std::move(onDone)] {
                            if (self && onDone) onDone();
                        });
}

void GameEventScreenProgressBar::Reset(std::function<void()> onDone) {
    _value = 0;
    _progress = 0;
    KillTweens();
    if (_bottomFill) _bottomFill->SetFillAmount(0);
    // The text drops to zero at once while the top layer is still draining. The maximum is that of
    // the finished level, so after 20/20 it reads 0/20 until the next Set.
    UpdateText();
    if (!_topFill) {
        if (onDone) onDone();
        return;
    }
    Ref<GameEventScreenProgressBar> self(this);
    _topFillTween = _topFill->DOFillAmount(0, _resetProgressDuration)
                        .SetEase(Ease::OutSine)
                        .SetId(TweenId(this))
                        .SetUpdate(true)
                        .OnComplete([self, onDone = std::move(onDone)] {
                            if (self && onDone) onDone();
                        });
}

// ---- strip ----

void GameEventScreenProgress::Initialize(GameEventsController& controller) {
    _gameEventsController = &controller;
    storage::GameEventPassData* pass = controller.GetActiveEventPassData();
    if (!pass) {
        Debug::LogWarning("GameEventScreenProgress: the running event has no pass; the strip stays empty.");
        return;
    }
    // Level and bar start from the UI points, not from the real total; the difference between the
    // two is what gets animated.
    _uiPassLevel = controller.GetActiveEventPassLevel(pass->UIPassPoints());
    _uiMaxPassLevel = controller.GetActiveEventMaxPassLevel();
    const std::pair<int, int> points = controller.GetActiveEventPassLevelPoints(pass->UIPassPoints());
    ShowLevel();
    if (_progressBar) _progressBar->Set(points.first, points.second);
    if (pass->PassPoints() != pass->UIPassPoints())
        AnimateProgress(pass->UIPassPoints(), pass->PassPoints(), points);
}

void GameEventScreenProgress::ShowLevel() {
    // Levels count from 0 inside and from 1 on the screen.
    if (_passLevelText) _passLevelText->SetText(std::to_string(_uiPassLevel + 1));
}

void GameEventScreenProgress::AnimateProgress(int from, int to, std::pair<int, int> passLevelPoints) {
    // Equal ends finish the chain: a gain that lands exactly on a threshold comes back here after
    // the level-up with nothing left to play.
    if (from == to || !_progressBar) return;
    // Say from is 15, to is 40 and the level stands at 5 of 20. Then left is 15 and gain is 25, so
    // the bar fills to 20 and AnimateLevelUp goes on from 30 to 40.
    const auto [gathered, needed] = passLevelPoints;
    const int left = needed - gathered;
    const int gain = to - from;
    // A level needing no points would end nowhere: the gain then stays inside the level.
    if (gain < left || _uiPassLevel >= _uiMaxPassLevel || left <= 0) {
        // At the top level the sum may pass the maximum; fill and text are clamped, so 28 of 20
        // shows as full. The typed empty function selects the animating overload, as a bare {}
        // would match Set(int, int) and make the maximum 0.
        _progressBar->Set(gathered + gain, std::function<void()>());
        return;
    }
    Ref<GameEventScreenProgress> self(this);
    _progressBar->Set(needed, [self, left, from, to] {
        if (!self) return;
        Debug::Log("pointsToNextLevel - " + std::to_string(left));
        self->AnimateLevelUp(from + left, to);
    });
}

void GameEventScreenProgress::AnimateLevelUp(int from, int to) {
    if (!_gameEventsController || !_progressBar) return;
    Debug::Log(std::to_string(from));
    // Level and points are read at the threshold just reached, not at the final total, so a gain
    // over several levels plays each of them in turn.
    _uiPassLevel = _gameEventsController->GetActiveEventPassLevel(from);
    const std::pair<int, int> points = _gameEventsController->GetActiveEventPassLevelPoints(from);
    _progressBar->Reset({});
    // Ends an earlier badge sequence only: the bar's tweens carry the bar's own id, so the reset
    // just started keeps running.
    Tweening::Kill(TweenId(this));
    Ref<GameEventScreenProgress> self(this);
    Sequence sequence = Tweening::CreateSequence();
    if (_passLevelTransform) sequence.Append(DOScale(_passLevelTransform->GetTransform(), 1.5f, 0.05f));
    // The number changes at the peak of the pop, between growing and shrinking back.
    sequence.AppendCallback([self] {
        if (self) self->ShowLevel();
    });
    if (_passLevelTransform)
        sequence.Append(DOScale(_passLevelTransform->GetTransform(), 1.0f, 0.35f).SetEase(Ease::OutSine));
    sequence
        .AppendCallback([self, points, from, to] {
            if (!self || !self->_progressBar) return;
            // This Set also kills a reset still under way. The pop lasts 0.05 + 0.35 = 0.4
            // seconds, longer than the default reset of 0.2; without a badge transform there is no
            // pop to wait for and the reset is cut short.
            self->_progressBar->Set(points.first, points.second);
            self->AnimateProgress(from, to, points);
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void GameEventScreenProgress::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventScreenProgressBar, "GameEventScreenProgressBar");
WF_COMPONENT(wf::events::GameEventScreenProgress, "GameEventScreenProgress");
