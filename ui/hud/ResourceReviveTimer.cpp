/*
 * Turns a progress value into the image's fill and fades the timer's group in or out. The shown
 * flag follows the calls, not the state of the fade.
 */
#include "ui/hud/ResourceReviveTimer.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::ui {

void ResourceReviveTimer::SetProgress(float progress) {
    // Stored unclamped: 1.5 reads back as 1.5 while the image is full, or empty when reversed.
    _progress = progress;
    if (Image* image = _timer.Get())
        image->SetFillAmount(std::clamp(_reversedFill ? 1 - progress : progress, 0.0f, 1.0f));
}

void ResourceReviveTimer::ShowTimer() {
    _shown = true;
    GetGameObject().SetActive(true);
    if (CanvasGroup* canvas = _canvas.Get()) UIAnimationExtensions::ShowCanvasGroup(*canvas);
}

void ResourceReviveTimer::HideTimer() {
    _shown = false;
    if (CanvasGroup* canvas = _canvas.Get()) UIAnimationExtensions::HideCanvasGroup(*canvas);
}

void ResourceReviveTimer::OnDestroy() {
    // Stops a fade still running on the group once the timer is gone.
    if (CanvasGroup* canvas = _canvas.Get()) Tweening::Kill(TweenId(canvas));
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ResourceReviveTimer, "ResourceReviveTimer");
