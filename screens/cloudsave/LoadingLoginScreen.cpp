/*
 * Offers play or sign-in and closes itself in two steps: Close() fades the root, then hands over
 * to Close(NoValue), which shrinks it and ends the screen. Play and the end of a sign-in attempt
 * both enter through Close(), and _fading and _closing let only the first of them through. The
 * tweens share the screen's id, so one Kill stops them all.
 */
#include "screens/cloudsave/LoadingLoginScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

void LoadingLoginScreen::OnLoaded(Parameters parameters) {
    if (_playButton) _playClick = _playButton->AddOnClick([this] { Close(); });
    if (_loginButton) {
        _loginButton->Init(parameters.CloudSaves);
        _overlayClosed = _loginButton->OverlayClosed.Subscribe([this] { Close(); });
    }
    UIScreen::OnLoaded(parameters);
}

void LoadingLoginScreen::Close() {
    if (_fading || _closing || !ScreenHandle()) return;
    CanvasGroup* root = RootCanvasGroup();
    if (!root) {
        Close(ui::NoValue{});
        return;
    }
    _fading = true;
    Ref<LoadingLoginScreen> self(this);
    ui::TweenPresetExtensions::DOFade(*root, 0, kFadeTime)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->Close(ui::NoValue{});
        });
}

// Does not test _fading, because the fade's own end calls it; a direct call during the fade cuts
// it short. From a press on play to the end takes 0.3 + 0.2 = 0.5 s.
void LoadingLoginScreen::Close(ui::NoValue result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    CanvasGroup* root = RootCanvasGroup();
    SetInteractable(false);
    Tweening::Kill(TweenId(this));
    if (!root) {
        UIScreen::Close(result);
        return;
    }
    Ref<LoadingLoginScreen> self(this);
    ui::TweenPresetExtensions::DOFade(*root, 0, kCloseTime)
        .SetEase(Ease::OutExpo)
        .SetUpdate(true)
        .SetId(TweenId(this));
    // Only this tween ends the screen; the fade beside it has the same length.
    DOScale(root->GetTransform(), 0.0f, kCloseTime)
        .SetUpdate(true)
        .SetId(TweenId(this))
        .OnComplete([self, result] {
            if (self) self->UIScreen::Close(result);
        });
}

void LoadingLoginScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void LoadingLoginScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_playButton && _playClick) _playButton->RemoveOnClick(_playClick);
    if (_loginButton && _overlayClosed) _loginButton->OverlayClosed.Unsubscribe(_overlayClosed);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::LoadingLoginScreen, "LoadingLoginScreen");
