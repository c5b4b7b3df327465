#include "ui/hud/UIShadow.h"

#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf::ui {

int UIShadow::Fade() {
    static const int id = Shader::PropertyToID("_Fade");
    return id;
}

UIShadow::~UIShadow() = default;

wf::Image* UIShadow::ShadowImage() const {
    return _shadow.Get();
}

void UIShadow::SetShadowImage(wf::Image* image) {
    _shadow.Reset(image);
}

wf::CanvasGroup* UIShadow::CanvasGroup() const {
    return _canvasGroup.Get();
}

void UIShadow::SetCanvasGroup(wf::CanvasGroup* group) {
    _canvasGroup.Reset(group);
}

void UIShadow::Awake() {
    wf::Image* image = _shadow.Get();
    if (!image) {
        Debug::LogError("The transit shadow on '" + GetGameObject().Name() + "' has no shadow image.");
        return;
    }
    std::shared_ptr<Material> shared = image->GetMaterial();
    _material = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    image->SetMaterial(_material);
}

float UIShadow::FadeValue() const {
    return _material ? _material->GetFloat(Fade()) : 0.0f;
}

void UIShadow::SetFadeValue(float value) {
    if (_material) _material->SetFloat(Fade(), value);
    if (wf::Image* image = _shadow.Get()) image->SetMaterialDirty();
}

Tween UIShadow::FadeTo(Ref<UIShadow> self, float endValue, float duration) {
    return Tweening::To([self] { return self ? self->FadeValue() : 0.0f; },
                        [self](float value) {
                            if (self) self->SetFadeValue(value);
                        },
                        endValue, duration);
}

void UIShadow::SetImageEnabled(bool enabled) {
    if (wf::Image* image = _shadow.Get()) image->SetEnabled(enabled);
}

// The sequences belong to no object, so nothing stops them early: each callback runs at the end of its own
// sequence. The steps reach the shadow through a reference that reads null once it is destroyed. A shadow
// without its image keeps the timing (the error was logged when it woke), so that a screen waiting for
// the shadow loads all the same.
void UIShadow::Show(std::function<void()> callback, float preDelay, float postDelay) {
    Ref<UIShadow> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(preDelay);
    sequence.AppendCallback([self] {
        if (!self) return;
        self->SetFadeValue(0);
        self->SetImageEnabled(true);
    });
    sequence.Append(FadeTo(self, 1.0f, _fadeDuration).SetEase(Ease::OutSine));
    sequence.AppendInterval(postDelay);
    if (callback) sequence.AppendCallback(std::move(callback));
    sequence.SetUpdate(true);
}

void UIShadow::Hide(std::function<void()> callback, float preDelay, float postDelay) {
    SetFadeValue(1);
    SetImageEnabled(true);
    Ref<UIShadow> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(preDelay);
    sequence.Append(FadeTo(self, 0.0f, kHideDuration).SetEase(Ease::InSine));
    sequence.AppendInterval(postDelay);
    sequence.AppendCallback([self] {
        if (self) self->SetImageEnabled(false);
    });
    if (callback) sequence.AppendCallback(std::move(callback));
    sequence.SetUpdate(true);
}

void UIShadow::Enable(bool enable) {
    if (wf::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(enable ? 1.0f : 0.0f);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIShadow, "UIShadow");

WF_COMPONENT(wf::ui::UiShadow, "UiShadow");
