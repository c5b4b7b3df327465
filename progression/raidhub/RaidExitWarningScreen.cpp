/*
 * Shows a two-button prompt and returns the choice as a bool in its result. Loading subscribes the
 * buttons, then plays the opening panel, whose callback unlocks input; both buttons go through
 * Close, which locks input, plays the closing panel and only then calls the base. The _closing
 * flag makes the first answer final.
 */
#include "progression/raidhub/RaidExitWarningScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::progression {

void RaidExitWarningScreen::OnLoaded(ui::NoValue parameters) {
    if (_stayButton) _stayClick = _stayButton->AddOnClick([this] { OnStayButtonClicked(); });
    if (_exitButton) _exitClick = _exitButton->AddOnClick([this] { OnExitButtonClicked(); });
    UIScreen::OnLoaded(parameters);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Ref<RaidExitWarningScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kShowTime, [self] {
        // Without the _closing test, an opening that finishes after a close has begun would make
        // the buttons clickable again.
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
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Comes before ClosePanel, so the kill can only hit tweens already running under this screen's
    // id, not the closing ones.
    Tweening::Kill(TweenId(this));
    Ref<RaidExitWarningScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kHideTime, [self, result] {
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
