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
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

Tween FadeImage(Image& image, float to, float duration) {
    Ref<Image> ref(&image);
    return Tweening::To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                        [ref](float alpha) {
                            if (ref) ref->SetAlpha(alpha);
                        },
                        to, duration);
}

Tween FadeGroup(CanvasGroup& group, float to, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweening::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float alpha) {
                            if (ref) ref->SetAlpha(alpha);
                        },
                        to, duration);
}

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
    const TweenId id(this);
    if (_shade) {
        const float alpha = _shade->GetAlpha();
        _shade->SetAlpha(0);
        FadeImage(*_shade, alpha, kAnimationTime).SetId(id).SetUpdate(true);
    }
    if (CanvasGroup* root = RootCanvasGroup()) {
        root->SetAlpha(0);
        FadeGroup(*root, 1, kAnimationTime).SetId(id).SetUpdate(true);
    }
    Ref<SocialLoginScreen> self(this);
    auto interactable = [self] {
        if (self && !self->_closing) self->SetInteractable(true);
    };
    if (!_back) {
        interactable();
        return;
    }
    _back->SetLocalScale({0, 0, 0});
    DOScale(*_back, 1.0f, kAnimationTime)
        .SetEase(Ease::OutBack)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete(interactable);
}

void SocialLoginScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void SocialLoginScreen::Close(ui::NoValue) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    SetInteractable(false);
    const TweenId id(this);
    Tweening::Kill(id);
    if (_shade) FadeImage(*_shade, 0, kAnimationTime).SetId(id).SetUpdate(true);
    if (CanvasGroup* root = RootCanvasGroup())
        FadeGroup(*root, 0, kAnimationTime).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    Ref<SocialLoginScreen> self(this);
    auto done = [self] {
        if (self) self->UIScreen::Close();
    };
    if (!_back) {
        done();
        return;
    }
    DOScale(*_back, 0.0f, kAnimationTime).SetId(id).SetUpdate(true).OnComplete(done);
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
