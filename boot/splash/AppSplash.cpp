#include "boot/splash/AppSplash.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"

namespace wf::app {

bool AppSplash::_showSupportButton = false;

void AppSplash::ShowSupportButton() {
    _showSupportButton = true;
}

bool AppSplash::IsSupportButtonRequested() {
    return _showSupportButton;
}

void AppSplash::ResetSupportButtonFlag() {
    _showSupportButton = false;
}

void AppSplash::Awake() {
    if (ui::NimboButton* button = _supportButton.Get()) button->gameObject()->SetActive(false);
}

void AppSplash::Start() {
    StartRoutine(ShowSupportButtonWhenAllowed());
}

Routine AppSplash::ShowSupportButtonWhenAllowed() {
    while (!_showSupportButton) co_await NextFrame{};
    ui::NimboButton* button = _supportButton.Get();
    if (!button) co_return;
    button->gameObject()->SetActive(true);
    button->SetAlpha(0);
    Ref<ui::NimboButton> target = button;
    Tweening::To([target] { return target ? target->alpha() : 0.0f; },
                 [target](float a) {
                     if (target) target->SetAlpha(a);
                 },
                 1.0f, SupportButtonFadeDuration)
        .SetId(this)
        .SetTarget(this)
        .SetEase(Ease::OutSine)
        .SetUpdate(true);
}

void AppSplash::OnDestroy() {
    Tweening::Kill(TweenId(this));
    DefaultAppSplash::OnDestroy();
}

}  // namespace wf::app

WF_COMPONENT(wf::app::AppSplash, "AppSplash");
