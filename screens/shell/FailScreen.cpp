/*
 * Animates a result screen in, waits for a choice and animates it out before handing the result to
 * the base screen. Both handlers go through InternalClose, which can put an interstitial in front,
 * then through Close, which runs the exit tweens and ends in UIScreen::Close. Two flags guard this
 * path: _leaving is set once a choice is accepted, _closing once the exit starts.
 */
#include "screens/shell/FailScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/ads/AdsService.h"
#include "services/analytics/AnalyticsHelper.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

void PopIn(Transform& transform, float delay, TweenId id) {
    // The scale drops to zero at once, not when the tween starts, so the element stays unseen
    // during the delay. With a delay of 0.3 it reaches full size after 0.7 seconds.
    transform.SetLocalScale({0, 0, 0});
    Sequence pop = Tweening::CreateSequence();
    pop.SetId(id).SetUpdate(true);
    pop.AppendInterval(delay);
    pop.Append(DOScale(transform, 1, 0.4f).SetEase(Ease::OutBack));
}

void Shrink(Transform& transform, float delay) {
    Sequence shrink = Tweening::CreateSequence();
    shrink.SetId(TweenId(&transform)).SetUpdate(true);
    shrink.AppendInterval(delay);
    shrink.Append(DOScale(transform, 0, 0.4f).SetEase(Ease::InBack));
}

}  // namespace

void FailScreen::Awake() {
    if (_restartButton) _restartClick = _restartButton->AddOnClick([this] { OnRestartButtonClicked(); });
    if (_skipButton) {
        _skipButton->SetAdsPlacement(kSkipPlacement);
        _skipWatched = _skipButton->AdImpressionCompleted.Subscribe(
            [this](ui::RewardedVideoButtonModule&, const services::IAdsImpressionResult& result) {
                OnAdImpressionCompleted(result);
            });
    }
}

void FailScreen::OnLoaded(Parameters parameters) {
    _params = parameters;
    UIScreen::OnLoaded(parameters);
    const TweenId id(this);
    if (_shade) {
        _shade->SetAlpha(0);
        DOFade(*_shade, 1, 0.4f).SetEase(Ease::OutQuad).SetId(id).SetUpdate(true);
    }
    if (_textHolder) PopIn(*_textHolder, 0.1f, id);
    if (_restartButton) PopIn(_restartButton->GetTransform(), 0.2f, id);
    if (_skipButton) {
        _skipButton->GetGameObject().SetActive(_params.ShowSkipButton);
        if (_params.ShowSkipButton) {
            if (ui::NimboButton* button = _skipButton->Button()) PopIn(button->GetTransform(), 0.3f, id);
            services::AnalyticsHelper::TrackRewardedVideoOffer(*_skipButton);
        }
    }
}

bool FailScreen::IsSkipShown() const {
    return _skipButton && _skipButton->GetGameObject().ActiveSelf();
}

void FailScreen::OnRestartButtonClicked() {
    InternalClose(Result{FailResultCode::Restart}, 0);
}

void FailScreen::OnAdImpressionCompleted(const services::IAdsImpressionResult& result) {
    if (result.IsWatched()) InternalClose(Result{FailResultCode::Skip}, 0);
}

void FailScreen::InternalClose(Result result, float delay) {
    // _leaving stops a second choice while an interstitial is up; _closing stops one after a
    // direct call to Close.
    if (_leaving || _closing) return;
    _leaving = true;
    if (_rootGroup) _rootGroup->SetInteractable(false);
    Ref<FailScreen> self(this);
    auto leave = [self, result] {
        if (!self) return;
        const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance();
        if (self->_params.ShowInterstitial && ads) {
            // The ad's result is ignored: whatever it reports, the screen closes with the player's
            // choice. self is checked again because the screen may be destroyed before the
            // callback runs.
            ads->ShowInterstitial(kInterstitialPlacement,
                                  [self, result](const services::IAdsImpressionResult&) {
                                      if (self) self->Close(result);
                                  });
            return;
        }
        self->Close(result);
    };
    if (delay <= 0) {
        leave();
        return;
    }
    Sequence wait = Tweening::CreateSequence();
    wait.SetId(TweenId(this)).SetUpdate(true);
    wait.AppendInterval(delay);
    wait.AppendCallback(leave);
}

void FailScreen::Close(Result result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    ClosingStarted();
    if (_rootGroup) _rootGroup->SetInteractable(false);
    // The entrance tweens must go before the exit tweens are made: the shade's closing fade uses
    // the same id and would be killed with them.
    Tweening::Kill(TweenId(this));
    if (_shade) Tweening::Kill(TweenId(_shade.Get()));
    if (_textHolder) Tweening::Kill(TweenId(_textHolder.Get()));
    if (_restartButton) Tweening::Kill(TweenId(&_restartButton->GetTransform()));
    ui::NimboButton* skip = _skipButton ? _skipButton->Button() : nullptr;
    if (skip) Tweening::Kill(TweenId(&skip->GetTransform()));
    const bool skipShown = IsSkipShown();
    // Exit delays: with the skip button shown, skip 0.1, restart 0.2, text 0.3; without it,
    // restart 0.1, text 0.2. The text's 0.4-second shrink thus ends at 0.7 or 0.6, the same time
    // CloseShadeTime gives the fade, whose completion closes the screen. Change these delays and
    // that function together.
    float d = 0.1f;
    if (skipShown && skip) {
        Shrink(skip->GetTransform(), 0.1f);
        d = 0.2f;
    }
    if (_restartButton) Shrink(_restartButton->GetTransform(), d);
    if (_textHolder) Shrink(*_textHolder, d + 0.1f);
    Ref<FailScreen> self(this);
    auto done = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    if (!_shade) {
        done();
        return;
    }
    DOFade(*_shade, 0, CloseShadeTime(skipShown))
        .SetEase(Ease::InQuad)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete(done);
}

void FailScreen::OnDestroy() {
    // Also drops a delayed leave or a running closing fade, both of which carry this id.
    Tweening::Kill(TweenId(this));
    if (_restartButton && _restartClick) _restartButton->RemoveOnClick(_restartClick);
    if (_skipButton && _skipWatched) _skipButton->AdImpressionCompleted.Unsubscribe(_skipWatched);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::FailScreen, "FailScreen");
