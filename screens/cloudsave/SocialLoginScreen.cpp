#include "screens/cloudsave/SocialLoginScreen.h"

#include <exception>
#include <utility>

#include "engine/async/Task.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

Task<void> ShowLater(int milliseconds, std::shared_ptr<ICloudSavesSwitch> cloudSaves) {
    if (milliseconds > 0) co_await Delay(milliseconds);
    try {
        SocialLoginScreen::Show(SocialLoginParameters{std::move(cloudSaves)});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SocialLoginScreen: the sign-in offer cannot open: ") + e.what());
    }
}

}  // namespace

void SocialLoginScreen::OnLoaded(Parameters parameters) {
    if (_socialButton) {
        _socialButton->Init(parameters.CloudSaves);
        _overlayClosed = _socialButton->OverlayClosed.Subscribe([this] { Close(); });
    }
    if (_closeButton) _closeClick = _closeButton->onClick.Subscribe([this] { Close(); });
    _setUp = true;
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    Ref<SocialLoginScreen> self(this);
    ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), RootCanvasGroup(), _back.Get(),
                                         kAnimationTime, [self] {
                                             if (self && !self->_closing) self->SetInteractable(true);
                                         });
}

void SocialLoginScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void SocialLoginScreen::Close(ui::NoValue) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    SetInteractable(false);
    Ref<SocialLoginScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), _shade.Get(), RootCanvasGroup(), _back.Get(),
                                         kAnimationTime, [self] {
                                             if (self) self->UIScreen::Close();
                                         });
}

void SocialLoginScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_socialButton && _overlayClosed) _socialButton->OverlayClosed.Unsubscribe(_overlayClosed);
    if (_closeButton && _closeClick) _closeButton->onClick.Unsubscribe(_closeClick);
    UIScreen::OnDestroy();
}

void SocialLoginScreenOpener::ShowAfter(float delaySeconds) {
    ShowLater(static_cast<int>(delaySeconds * 1000.0f), _cloudSaves);
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::SocialLoginScreen, "SocialLoginScreen");
