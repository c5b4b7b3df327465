#include "boot/splash/NimboAppSplash.h"

#include "boot/splash/AppSplash.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "ui/hud/UICamera.h"

namespace wf::app {

NimboAppSplash* NimboAppSplashConfig::ReferenceToSplash() const {
    return _referenceToSplash.Get();
}

void NimboAppSplashConfig::SetReferenceToSplash(NimboAppSplash* splash) {
    _referenceToSplash = splash;
}

// ---- NimboAppSplash ----

wf::Camera* NimboAppSplash::KeptCamera() const {
    return _camera.Get();
}

void NimboAppSplash::ApplyCameraSettings() {
    ui::UICamera* uiCamera = ui::UICamera::Instance();
    if (!uiCamera || !uiCamera->Camera()) return;
    _camera = uiCamera->Camera();
    // The headless camera has no clear mode to save and switch to a solid colour.
}

void NimboAppSplash::RestoreCameraSettings() {
    if (!_camera) return;
    // Nothing to put back: the clear mode is not modelled (see ApplyCameraSettings).
    _camera = nullptr;
}

void NimboAppSplash::FadeOutAndDestroy(CanvasGroup* canvasGroup) {
    GameObject* object = gameObject();
    if (!canvasGroup) {
        // Nothing to fade: go at once rather than stay on screen forever.
        Object::Destroy(object);
        return;
    }
    Ref<GameObject> target = object;
    Tweening::Kill(TweenId(canvasGroup));
    Tweening::To([canvasGroup] { return canvasGroup->Alpha(); },
                 [canvasGroup](float a) { canvasGroup->SetAlpha(a); }, 0.0f, FadeOutDuration)
        .SetId(canvasGroup)
        .SetTarget(canvasGroup)
        .SetLink(canvasGroup)
        .SetEase(Ease::InExpo)
        .SetUpdate(true)
        .OnComplete([target] {
            if (target) Object::Destroy(target.Get());
        });
}

void NimboAppSplash::OnDestroy() {
    RestoreCameraSettings();
}

// ---- DefaultAppSplash ----

void DefaultAppSplash::Show(const NimboAppSplashConfig& config) {
    if (config.GetSprite()) _sprite = config.GetSprite();
    RefreshView();
    ApplyCameraSettings();
}

void DefaultAppSplash::RefreshView() {
    Image* image = _image.Get();
    if (!image) return;
    image->SetSprite(_sprite);
    // The splash swallows every touch so nothing under it can be pressed while it shows.
    image->SetRaycastTarget(true);
    image->SetPreserveAspect(false);
    AspectRatioFitter* fitter = _fitter.Get();
    if (!_sprite || !fitter) return;
    const Rect& rect = _sprite->GetRect();
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    fitter->SetAspectRatio(rect.height == 0 ? 0.0f : rect.width / rect.height);
}

void DefaultAppSplash::HideAndDestroy(const NimboAppSplashConfig& /*config*/) {
    RestoreCameraSettings();
    FadeOutAndDestroy(_canvasGroup.Get());
}

// ---- TemporaryAppSplash ----

namespace {
std::string& ProductNameStorage() {
    static std::string name = "Wrenfall";
    return name;
}
}  // namespace

const std::string& TemporaryAppSplash::ProductName() {
    return ProductNameStorage();
}

void TemporaryAppSplash::SetProductName(std::string name) {
    ProductNameStorage() = std::move(name);
}

void TemporaryAppSplash::Show(const NimboAppSplashConfig& /*config*/) {
    if (Text* text = _projectName.Get()) text->SetText(ProductName());
    ApplyCameraSettings();
}

void TemporaryAppSplash::HideAndDestroy(const NimboAppSplashConfig& /*config*/) {
    RestoreCameraSettings();
    FadeOutAndDestroy(_canvasGroup.Get());
}

}  // namespace wf::app

WF_COMPONENT(wf::app::DefaultAppSplash, "DefaultAppSplash");
WF_COMPONENT(wf::app::TemporaryAppSplash, "TemporaryAppSplash");
