/*
 * Covers the switch to a level with a background that fades in and out. OnLoaded turns the transit
 * shadow off, starts the fade-in and listens for scene loads. A loaded scene whose name equals the
 * saved current location leads to CloseOnLevel, which waits, fades out, turns the shadow back on
 * and closes the screen. The tweens share one id made from this, so a single Kill stops whichever
 * is running.
 */
#include "creatures/intro/StartLogoScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "ui/hud/HudManager.h"

namespace wf::creatures {

namespace {

void EnableTransitShadow(bool enable) {
    if (ui::HudManager* hud = ui::HudManager::GetInstanceOnScene<ui::HudManager>(true))
        hud->EnableTransitShadow(enable);
}

Tween Fade(const Ref<Image>& image, float alpha, float duration) {
    // Both lambdas hold their own Ref and test it when called, so an image gone by then reads as
    // alpha 0 and is not written.
    return Tweening::To([image] { return image ? image->GetAlpha() : 0.0f; },
                        [image](float value) {
                            if (!image) return;
                            Color color = image->GetColor();
                            color.a = value;
                            image->SetColor(color);
                        },
                        alpha, duration);
}

void SetAlpha(const Ref<Image>& image, float alpha) {
    if (!image) return;
    Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

void StartLogoScreen::OnLoaded(ui::NoValue parameters) {
    EnableTransitShadow(false);
    SetAlpha(_background, 0);
    SetAlpha(_logo, 0);
    if (_background) Fade(_background, 1, kFadeInTime).SetId(TweenId(this)).SetLink(this);
    // The lambda holds a raw this, so the connection is kept for CloseOnLevel and OnDestroy to
    // cut.
    _sceneLoaded =
        SceneManager::SceneLoaded().Connect([this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
    UIScreen::OnLoaded(parameters);
}

void StartLogoScreen::OnSceneLoaded(Scene& scene) {
    // The game manager's current level name is the save's location.
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save || scene.Name() != save->CurrentLocation()) return;
    CloseOnLevel();
}

void StartLogoScreen::CloseOnLevel() {
    if (_closing) return;
    // Set before the sequence is built, so a second call cannot start another fade and close the
    // screen twice.
    _closing = true;
    _sceneLoaded.Disconnect();
    // The fade-in may still be running and would write the same alpha as the fade-out.
    Tweening::Kill(TweenId(this));
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(kCloseDelay);
    // Without a background the same time is spent waiting, so the screen closes after 0.3 + 0.5 =
    // 0.8 either way.
    if (_background)
        sequence.Append(Fade(_background, 0, kFadeOutTime));
    else
        sequence.AppendInterval(kFadeOutTime);
    sequence.AppendCallback([this] {
        EnableTransitShadow(true);
        if (ScreenHandle())
            UIScreen::Close();
        else
            Debug::LogError("StartLogoScreen: the screen was not opened by Show and cannot close itself.");
    });
    sequence.SetId(TweenId(this)).SetLink(this);
}

void StartLogoScreen::OnDestroy() {
    _sceneLoaded.Disconnect();
    // The closing callback also holds a raw this, so a pending sequence must not outlive the
    // screen.
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::StartLogoScreen, "StartLogoScreen");
