#pragma once
// The transit shadow: a full-screen image whose material parameter "_Fade" goes from 0 (nothing shown)
// to 1 (the screen covered). Show fades it in and Hide fades it out, each as one sequence on unscaled
// time (it goes on while the game is paused). Calls keep no state: every call plays its own sequence, a
// later one neither stops nor replaces an earlier one, and every callback runs at the end of its own.

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"

namespace wf {
class CanvasGroup;
class Image;
class Material;
}  // namespace wf

namespace wf::ui {

class UIShadow : public Component {
public:
    // The shader parameter id of "_Fade".
    static int Fade();
    // How long Hide's fade out takes.
    static constexpr float kHideDuration = 0.55f;

    ~UIShadow() override;

    // Waits preDelay, shows the image at fade 0, fades in over the fade duration (ease-out sine), waits
    // postDelay and calls the callback.
    void Show(std::function<void()> callback, float preDelay = 0, float postDelay = 0.2f);
    // At the call: fade 1 and the image shown. Then waits preDelay, fades out over 0.55 s (ease-in sine),
    // waits postDelay, hides the image and calls the callback.
    void Hide(std::function<void()> callback, float preDelay = 0, float postDelay = 0);
    // The canvas group's alpha := 1 or 0; nothing without a canvas group.
    void Enable(bool enable);

    float FadeDuration() const { return _fadeDuration; }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    wf::Image* ShadowImage() const;
    void SetShadowImage(wf::Image* image);
    wf::CanvasGroup* CanvasGroup() const;
    void SetCanvasGroup(wf::CanvasGroup* group);
    // The image's own material copy (made in the creation step); null before it or without an image.
    Material* ShadowMaterial() const { return _material.get(); }
    // The current "_Fade" value (0 without a material).
    float FadeValue() const;

protected:
    // Replaces the image's material by a copy of itself, so that fading touches this shadow only.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetFadeValue(float value);
    static Tween FadeTo(Ref<UIShadow> self, float endValue, float duration);
    void SetImageEnabled(bool enabled);

    float _fadeDuration = 0.5f;
    Ref<wf::Image> _shadow;
    Ref<wf::CanvasGroup> _canvasGroup;
    std::shared_ptr<Material> _material;

public:
    WF_SERIALIZABLE(UIShadow, WF_FIELD(_fadeDuration), WF_FIELD(_shadow), WF_FIELD(_canvasGroup))
};

// The same component under its second name.
class UiShadow : public UIShadow {};

}  // namespace wf::ui
