/*
 * Carries a screen through its component life: enabling finds the canvas and root group, points
 * the canvas at the UI camera and joins the layout, disabling leaves the layout, and destroying
 * kills the screen's tweens. The order and plane distance accessors work directly on the canvas,
 * so they have an effect only once one is set. UIScreen drives the rest, switching interactability
 * around loading and closing and asking for the opening feedback.
 */
#include "ui/screens/UIScreenBase.h"

#include "app/core/ServiceSingleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/SoundManager.h"
#include "ui/hud/UICamera.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::ui {

// The settings live in a shared object that the unload completion in UIScreen::Close also holds,
// so a value set before that completion runs still counts.
UIScreenBase::UIScreenBase() : _closeSettings(std::make_shared<CloseSettings>()) {
    _closeSettings->unloadUnusedAssetsAfterClose = UIScreenLayout::UnloadUnusedAssetsAfterClose();
}

UIScreenBase::~UIScreenBase() = default;

wf::Canvas* UIScreenBase::Canvas() const {
    return _canvas.Get();
}

void UIScreenBase::SetCanvas(wf::Canvas* canvas) {
    _canvas.Reset(canvas);
}

CanvasGroup* UIScreenBase::RootCanvasGroup() const {
    return _rootCanvasGroup.Get();
}

void UIScreenBase::SetRootCanvasGroup(CanvasGroup* group) {
    _rootCanvasGroup.Reset(group);
}

std::string UIScreenBase::ScreenTypeName() const {
    // The full name comes from the concrete class through a pure virtual, so this must not be
    // called from this class's constructor or destructor.
    return detail::BareTypeName(ScreenFullTypeName());
}

int UIScreenBase::Order() const {
    wf::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->SortingOrder() : 0;
}

void UIScreenBase::SetOrder(int order) {
    // The lock stops only this setter; Order() still reports whatever the canvas holds.
    if (_lockSortingOrder) return;
    if (wf::Canvas* canvas = _canvas.Get()) canvas->SetSortingOrder(order);
}

float UIScreenBase::PlaneDistance() const {
    wf::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->PlaneDistance() : 0.0f;
}

void UIScreenBase::SetPlaneDistance(float planeDistance) {
    if (_lockPlaneDistance) return;
    if (wf::Canvas* canvas = _canvas.Get()) canvas->SetPlaneDistance(planeDistance);
}

void UIScreenBase::OnBackButtonPressed(IBackButtonPressedEventArgs& /*args*/) {}

void UIScreenBase::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (CanvasGroup* group = _rootCanvasGroup.Get())
        group->SetInteractable(interactable);
    else
        Debug::LogWarning(GetGameObject().Name() + " doesn't have root CanvasGroup! Please, fix!");
}

void UIScreenBase::ForceRebuildLayoutImmediate() {
    // Covers a call made before OnEnable has filled in the canvas.
    if (!_canvas) _canvas.Reset(GetComponent<wf::Canvas>());
    wf::Canvas* canvas = _canvas.Get();
    if (!canvas) {
        Scene* scene = GetGameObject().GetScene();
        Debug::LogError("Failed to find canvas of screen '" + ScreenTypeName() + "' in scene '" +
                        (scene ? scene->Name() : std::string()) + "'.");
        return;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(GetRectTransform(canvas->GetGameObject()));
}

void UIScreenBase::OnEnable() {
    // A canvas or group that is already set wins over the lookup. This comes before AddScreen
    // because without a canvas Order() returns 0 and SetOrder does nothing.
    if (!_canvas) _canvas.Reset(GetComponent<wf::Canvas>());
    if (!_rootCanvasGroup) _rootCanvasGroup.Reset(GetComponent<CanvasGroup>());
    if (wf::Canvas* canvas = _canvas.Get()) {
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        // Without a UI camera on the loaded scenes the canvas draws as an overlay.
        UICamera* uiCamera = UICamera::Instance();
        canvas->SetWorldCamera(uiCamera ? uiCamera->Camera() : nullptr);
    }
    if (!_excludeFromLayout) UIScreenLayout::AddScreen(*this);
}

void UIScreenBase::OnDisable() {
    // The flag is read again here, so it must still have the value it had in OnEnable for joining
    // and leaving to pair up.
    if (!_excludeFromLayout) UIScreenLayout::RemoveScreen(*this);
}

void UIScreenBase::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

void UIScreenBase::PlayOpenedFeedback() {
    services::SoundManager* sound = services::SoundManager::Instance();
    if (sound && !_muteOpenSfx) {
        // An empty path, or one that yields no clip, falls back to the library's default; if that
        // is null too, no sound plays.
        AudioClipPtr clip = _openedSfx.empty() ? nullptr : services::SoundManager::GetClip(_openedSfx);
        if (!clip) clip = services::AudioLibrary::Instance().DefaultScreenOpening();
        if (clip) sound->PlaySfx(clip, services::DuckType::MusicOnly);
    }
    app::ServiceSingleton<services::IHapticService>::Instance()->DoFeedback(_openedHaptic);
}

}  // namespace wf::ui
