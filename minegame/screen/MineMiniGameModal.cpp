/*
 * Supplies the easing curves and the timed loop that the mine's screens build their animations
 * from. AnimateRealtime calls a function once per frame with the progress; OpenModal and
 * CloseModal use it to drive scale, alpha and shade together. PrepareModal has to run before
 * OpenModal, which reads its starting values from the views. A null content or shade is skipped.
 */
#include "minegame/screen/MineMiniGameModal.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf::minegame {

namespace {

constexpr float kModalTime = 0.2f;
constexpr float kShadeAlpha = 0.8f;

void SetScale(CanvasGroup* content, float scale) {
    if (content) content->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
}

void SetShade(Image* shade, float alpha) {
    if (!shade) return;
    Color color = shade->GetColor();
    color.a = alpha;
    shade->SetColor(color);
}

float ShadeAlpha(Image* shade) {
    return shade ? shade->GetColor().a : 0;
}

}  // namespace

// Overshoots before it settles: t = 0 gives 0, t = 0.5 gives about 1.088, and t = 1 gives 1.
float OutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

float OutExpo(float t) {
    // The formula alone would give about 0.999 at t = 1, so the end is returned as exactly 1.
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

// The first call has t = 0. With a duration of 0 the loop is skipped, so there is no division by
// zero and only apply(1) runs.
Routine AnimateRealtime(float duration, std::function<void(float)> apply) {
    for (float elapsed = 0; elapsed < duration; elapsed += Time::UnscaledDeltaTime()) {
        apply(elapsed / duration);
        co_await NextFrame{};
    }
    apply(1);
}

void PrepareModal(CanvasGroup* content, Image* shade) {
    SetScale(content, 0);
    SetShade(shade, 0);
    if (content) content->SetInteractable(false);
}

Routine OpenModal(CanvasGroup* content, Image* shade) {
    const float shadeFrom = ShadeAlpha(shade);
    const float alphaFrom = content ? content->Alpha() : 1;
    Routine open = AnimateRealtime(kModalTime, [=](float t) {
        SetShade(shade, shadeFrom + (kShadeAlpha - shadeFrom) * t);
        if (content) content->SetAlpha(alphaFrom + (1 - alphaFrom) * t);
        SetScale(content, OutBack(t));
    });
    co_await std::move(open);
    // Input waits until the content has reached its full size.
    if (content) content->SetInteractable(true);
}

Routine CloseModal(CanvasGroup* content, Image* shade) {
    if (content) content->SetInteractable(false);
    const float shadeFrom = ShadeAlpha(shade);
    const float alphaFrom = content ? content->Alpha() : 0;
    Routine fade = AnimateRealtime(kModalTime, [=](float t) {
        if (content) content->SetAlpha(alphaFrom * (1 - OutExpo(t)));
        SetShade(shade, shadeFrom * (1 - t));
    });
    co_await std::move(fade);
    // The content's alpha is already 0 here, so the shrink is not seen; it leaves the scale at 0.
    Routine shrink = AnimateRealtime(kModalTime, [=](float t) { SetScale(content, 1 - t); });
    co_await std::move(shrink);
}

}  // namespace wf::minegame
