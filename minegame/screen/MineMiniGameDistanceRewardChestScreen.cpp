/*
 * Plays the reveal as one coroutine: the chest view starts over the chest in the mine, flies to
 * its parent's local origin, a white flash grows and fades, the loot callback runs, then the view
 * fades out and the screen closes. Reveal sets the starting state and RevealRoutine does the timed
 * steps on real time. A view that is not set is skipped, but its step still takes its time.
 */
#include "minegame/screen/MineMiniGameDistanceRewardChestScreen.h"

#include <algorithm>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "minegame/screen/MineMiniGameModal.h"
#include "scene/helpers/Helpers.h"

namespace wf::minegame {

namespace {

// The steps up to the loot add up to 1.65 seconds, and the wait and fade after it bring that to
// 2.15, with _flyDelay on top. The reveal's test expects the 1.65 and the 0.25 before the fade, so
// changes here must be matched there.
constexpr float kFlyTime = 0.4f;
constexpr float kBeforeFlash = 0.35f;
constexpr float kFlashIn = 0.25f;
constexpr float kFlashScaleTime = 0.2f;
constexpr float kFlashScale = 40;
constexpr float kFlashOut = 0.15f;
constexpr float kBeforeLoot = 0.5f;
constexpr float kBeforeFade = 0.25f;
constexpr float kFade = 0.25f;

void SetAlpha(Image* image, float alpha) {
    if (!image) return;
    Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

void MineMiniGameDistanceRewardChestScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    Reveal(std::move(parameters));
}

void MineMiniGameDistanceRewardChestScreen::Reveal(Parameters parameters) {
    _parameters = std::move(parameters);
    _revealDone = false;
    // The chest's position is converted into the parent's local space because it becomes the
    // view's local position. Without a parent RectTransform, or when the conversion fails, the
    // view stays where it is.
    if (_chestView && _parameters.Chest)
        if (GameObject* above = _chestView->GetGameObject().Parent();
            RectTransform* parent = above ? above->GetComponent<RectTransform>() : nullptr) {
            Vector2 local;
            if (scene::Helpers::UIWorldToScreenPoint(_parameters.Chest->GetTransform().Position(), *parent,
                                                     local))
                _chestView->GetTransform().SetLocalPosition(Vector3(local.x, local.y, 0));
        }
    if (_flash) {
        _flash->SetColor(Color(1, 1, 1, 0));
        _flash->GetGameObject().SetActive(true);
    }
    StartRoutine(RevealRoutine());
    if (_chestAnimator) _chestAnimator->SetEnabled(true);
}

Routine MineMiniGameDistanceRewardChestScreen::RevealRoutine() {
    if (_flyDelay > 0) co_await WaitForSecondsRealtime{_flyDelay};
    Transform* chest = _chestView ? &_chestView->GetTransform() : nullptr;
    const Vector3 from = chest ? chest->LocalPosition() : Vector3(0, 0, 0);
    Routine fly = AnimateRealtime(kFlyTime, [chest, from](float t) {
        if (chest) chest->SetLocalPosition(from * (1 - t));
    });
    co_await std::move(fly);
    co_await WaitForSecondsRealtime{kBeforeFlash};
    Image* flash = _flash.Get();
    Routine flashIn = AnimateRealtime(kFlashIn, [flash](float t) {
        SetAlpha(flash, t);
        // The growth takes 0.2 of the flash's 0.25 seconds: t = 0.8 gives 0.8 * 0.25 / 0.2 = 1,
        // and min holds it there while the alpha goes on rising.
        const float scale = 1 + (kFlashScale - 1) * OutExpo(std::min(1.0f, t * kFlashIn / kFlashScaleTime));
        if (flash) flash->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    });
    co_await std::move(flashIn);
    Routine flashOut = AnimateRealtime(kFlashOut, [flash](float t) { SetAlpha(flash, 1 - t); });
    co_await std::move(flashOut);
    co_await WaitForSecondsRealtime{kBeforeLoot};
    if (_parameters.ShowLoot) {
        std::function<void()> showLoot = std::move(_parameters.ShowLoot);
        // Emptied before the call so the step cannot run twice; a moved-from std::function is not
        // guaranteed to be empty.
        _parameters.ShowLoot = nullptr;
        showLoot();
    }
    co_await WaitForSecondsRealtime{kBeforeFade};
    CanvasGroup* view = _chestSceneCanvas.Get();
    Routine fade = AnimateRealtime(kFade, [view](float t) {
        if (view) view->SetAlpha(1 - t);
    });
    co_await std::move(fade);
    // Set a frame before closing, so code polling IsRevealDone can see it while the screen is
    // still open.
    _revealDone = true;
    co_await NextFrame{};
    // A Reveal called directly, as the test does, has no handle and so nothing to close.
    if (ScreenHandle()) Close();
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameDistanceRewardChestScreen, "MineMiniGameDistanceRewardChestScreen");
