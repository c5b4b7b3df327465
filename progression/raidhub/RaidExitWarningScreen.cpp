#include "progression/raidhub/RaidExitWarningScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::progression {

namespace presets = ui::TweenPresetExtensions;

void RaidExitWarningScreen::OnLoaded(ui::NoValue parameters) {
    if (_stayButton) _stayClick = _stayButton->AddOnClick([this] { OnStayButtonClicked(); });
    if (_exitButton) _exitClick = _exitButton->AddOnClick([this] { OnExitButtonClicked(); });
    UIScreen::OnLoaded(parameters);
    if (_shade) _shade->SetAlpha(0);
    if (!_canvasGroup) return;
    _canvasGroup->SetAlpha(0);
    _canvasGroup->GetTransform().SetLocalScale(Vector3{0, 0, 0});
    _canvasGroup->SetInteractable(false);
    if (_shade) presets::DOFade(*_shade, kShadeAlpha, kShowTime).SetUpdate(true).SetId(TweenId(this));
    presets::DOFade(*_canvasGroup, 1, kShowTime).SetUpdate(true).SetId(TweenId(this));
    Ref<RaidExitWarningScreen> self(this);
    DOScale(_canvasGroup->GetTransform(), 1.0f, kShowTime)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetId(TweenId(this))
        .OnComplete([self] {
            if (self && !self->_closing && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
        });
}

void RaidExitWarningScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Leaving a raid is a choice the player makes with the buttons, never by backing out.
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void RaidExitWarningScreen::Close(Result result) {
    if (_closing || !_screenHandle) return;
    _closing = true;
    ClosingStarted();
    Tweening::Kill(TweenId(this));
    if (!_canvasGroup) {
        UIScreen::Close(result);
        return;
    }
    _canvasGroup->SetInteractable(false);
    if (_shade) presets::DOFade(*_shade, 0, kHideTime).SetUpdate(true).SetId(TweenId(this));
    presets::DOFade(*_canvasGroup, 0, kHideTime).SetEase(Ease::OutExpo).SetUpdate(true).SetId(TweenId(this));
    Ref<RaidExitWarningScreen> self(this);
    DOScale(_canvasGroup->GetTransform(), 0.0f, kHideTime)
        .SetUpdate(true)
        .SetId(TweenId(this))
        .OnComplete([self, result] {
            if (self && self->_screenHandle) self->UIScreen::Close(result);
        });
}

void RaidExitWarningScreen::OnDestroy() {
    if (_stayButton && _stayClick != 0) _stayButton->RemoveOnClick(_stayClick);
    if (_exitButton && _exitClick != 0) _exitButton->RemoveOnClick(_exitClick);
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::RaidExitWarningScreen, "RaidExitWarningScreen");
